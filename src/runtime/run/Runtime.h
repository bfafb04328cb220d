#pragma once

#include "runtime/core/Current.h"
#include "runtime/core/RunLoop.h"
#include "runtime/display/DisplayRun.h"
#include "runtime/events/FrameBroadcast.h"
#include "runtime/input/InputRun.h"

#include <memory>

namespace rt {

// One run of the display runtime, put together: the loop (clock, timers, updates, the tick, the log, singletons),
// the frame broadcast, the display part (stage, drag, frame scripts, symbols) and the input part (pointer, keys,
// the app object), all destroyed together when the runtime ends. Exactly one runtime is current at a time (the
// last one made that is still alive); the game's class-wide state lives in it. The game, the tests and the back
// ends hold this; the layers below reach their own part (`RunLoop::current()`, `DisplayRun::current()`…).
class Runtime : public RunLoop, public Current<Runtime> {
public:
    struct Options {
        int stageWidth = 1024;
        int stageHeight = 680;
        double frameRate = 30;
        std::unique_ptr<Clock> clock; // default: a virtual clock
    };

    explicit Runtime(Options options);
    Runtime();
    ~Runtime() override;

    using Current<Runtime>::current;

    Stage& stage() { return m_display.stage(); }
    FrameBroadcast& frameBroadcast() { return m_frameBroadcast; }
    DisplayRun& display() { return m_display; }
    PointerInput& pointer() { return m_input.pointer(); }
    KeyInput& keys() { return m_input.keys(); }
    DragController& drag() { return m_display.drag(); }
    NativeApplication& app() { return m_input.app(); }

    // The factory the timeline makes its children with (the art library); none until set.
    SymbolFactory* symbols() const { return m_display.symbols(); }
    void setSymbols(SymbolFactory* factory) { m_display.setSymbols(factory); }
    // Queues the script of a frame a clip just entered (once per clip and frame until the drain reaches it).
    void queueFrameScript(MovieClip* clip, int frameIndex) { m_display.queueFrameScript(clip, frameIndex); }

private:
    FrameBroadcast m_frameBroadcast;
    DisplayRun m_display;
    InputRun m_input;
};

} // namespace rt
