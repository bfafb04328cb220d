#include "runtime/run/Runtime.h"

#include "runtime/display/Stage.h"

namespace rt {

namespace {
RunLoop::Options loopOptions(Runtime::Options& options) {
    RunLoop::Options loop;
    loop.frameRate = options.frameRate;
    loop.clock = std::move(options.clock);
    return loop;
}
} // namespace

Runtime::Runtime() : Runtime(Options{}) {}

Runtime::Runtime(Options options)
    : RunLoop(loopOptions(options)), m_display(*this, options.stageWidth, options.stageHeight),
      m_input(*this, m_display) {
    setPhaseHandler(FramePhase::EnterFrame, [this] { m_frameBroadcast.send(Event::ENTER_FRAME); });
    setPhaseHandler(FramePhase::ExitFrame, [this] { m_frameBroadcast.send(Event::EXIT_FRAME); });
}

Runtime::~Runtime() {
    // The display list goes first, while the singletons still live, so that listeners of its stage events may use
    // them; then the singletons (last made first); all while this runtime is still current, so that objects can
    // unsubscribe from it as they die.
    dropHandlers();
    stage().removeChildren();
    endSingletons();
    m_display.takeDownStage();
}

} // namespace rt
