#pragma once

#include "runtime/geom/Point.h"
#include "runtime/run/Runtime.h"

#include <cstdint>
#include <vector>

namespace rt {

// The runtime on a virtual clock with scripted input: what tests and the headless runner drive.
class HeadlessRuntime : public Runtime {
public:
    struct Options {
        int stageWidth = 1024;
        int stageHeight = 680;
        double frameRate = 30;
    };

    HeadlessRuntime();
    explicit HeadlessRuntime(Options options);

    VirtualClock& virtualClock() { return *m_clock; }

    // Moves the virtual clock to the n-th next frame tick, delivering everything due on the way.
    void advanceFrames(int n = 1);
    // Moves the virtual clock on by ms, delivering everything due on the way.
    void advanceTime(double ms);

    // Scripted pointer input at stage coordinates; each is one update, delivered at the current time.
    void press(double x, double y);
    void move(double x, double y);
    void release(double x, double y);
    void click(double x, double y);
    // Presses at the first point, moves through the others one frame apart, releases at the last.
    void drag(const std::vector<Point>& path, int framesPerStep = 1);

    void keyDown(uint32_t keyCode, uint32_t charCode = 0);
    void keyUp(uint32_t keyCode, uint32_t charCode = 0);
    void key(uint32_t keyCode);

    // App focus as the platform would report it.
    void activate();
    void deactivate();

private:
    HeadlessRuntime(Options options, std::unique_ptr<VirtualClock> clock);

    VirtualClock* m_clock;
};

} // namespace rt
