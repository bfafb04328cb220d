/*
 * Drives the runtime by hand: time passes only when a caller advances the virtual clock, and input
 * goes straight to the pointer and key handlers. Both advance methods set the clock first and then
 * let the runtime catch up to it. Input calls don't move time, so a press and release in a row
 * share one clock reading.
 */
#include "runtime/headless/HeadlessRuntime.h"

#include "runtime/display/Stage.h"
#include "runtime/input/KeyInput.h"
#include "runtime/input/NativeApplication.h"
#include "runtime/input/PointerInput.h"

#include <algorithm>

namespace rt {

namespace {
Runtime::Options runtimeOptions(const HeadlessRuntime::Options& o, std::unique_ptr<VirtualClock> clock) {
    Runtime::Options r;
    r.stageWidth = o.stageWidth;
    r.stageHeight = o.stageHeight;
    r.frameRate = o.frameRate;
    r.clock = std::move(clock);
    return r;
}
} // namespace

HeadlessRuntime::HeadlessRuntime() : HeadlessRuntime(Options{}) {}

HeadlessRuntime::HeadlessRuntime(Options options) : HeadlessRuntime(options, std::make_unique<VirtualClock>()) {}

// The base is built first and takes over the clock, so it is read back from there; the downcast
// relies on runtimeOptions having passed a VirtualClock.
HeadlessRuntime::HeadlessRuntime(Options options, std::unique_ptr<VirtualClock> clock)
    : Runtime(runtimeOptions(options, std::move(clock))), m_clock(static_cast<VirtualClock*>(&Runtime::clock())) {}

void HeadlessRuntime::advanceTime(double ms) {
    m_clock->advance(ms);
    advanceTo(m_clock->nowMs());
}

void HeadlessRuntime::advanceFrames(int n) {
    for (int i = 0; i < n; ++i) {
        // A tick that is already due must not set the clock back: with the clock at 120 and the
        // tick at 100, it stays at 120.
        double next = std::max(nextTickTime(), m_clock->nowMs());
        m_clock->setNow(next);
        advanceTo(next);
    }
}

void HeadlessRuntime::press(double x, double y) { pointer().press(x, y); }
void HeadlessRuntime::move(double x, double y) { pointer().move(x, y); }
void HeadlessRuntime::release(double x, double y) { pointer().release(x, y); }

void HeadlessRuntime::click(double x, double y) {
    press(x, y);
    release(x, y);
}

void HeadlessRuntime::drag(const std::vector<Point>& path, int framesPerStep) {
    if (path.empty()) return;
    press(path.front().x, path.front().y);
    // Frames run before each move and none before the release: three points with framesPerStep 2
    // take four frames. A single point is just a click.
    for (size_t i = 1; i < path.size(); ++i) {
        advanceFrames(framesPerStep);
        move(path[i].x, path[i].y);
    }
    release(path.back().x, path.back().y);
}

void HeadlessRuntime::keyDown(uint32_t keyCode, uint32_t charCode) { keys().keyDown(keyCode, charCode); }
void HeadlessRuntime::keyUp(uint32_t keyCode, uint32_t charCode) { keys().keyUp(keyCode, charCode); }

void HeadlessRuntime::key(uint32_t keyCode) {
    keyDown(keyCode);
    keyUp(keyCode);
}

void HeadlessRuntime::activate() {
    // The application dispatches its event directly, so the update is opened here; the pointer and
    // key handlers open their own.
    update([this] { app().setActive(true); });
}

void HeadlessRuntime::deactivate() {
    update([this] { app().setActive(false); });
}

} // namespace rt
