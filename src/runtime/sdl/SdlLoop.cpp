#include "runtime/sdl/SdlLoop.h"

#include "runtime/input/NativeApplication.h"
#include "runtime/input/PointerInput.h"
#include "runtime/run/Runtime.h"
#include "runtime/sdl/SdlInput.h"
#include "runtime/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace rt {

uint64_t SdlLoop::run(uint64_t frameLimit) {
    const uint64_t firstTick = m_runtime.tickCount();
    auto ticksRun = [&] { return m_runtime.tickCount() - firstTick; };
    for (;;) {
        if (m_input) m_input->pollAll();
        if (m_runtime.app().exitRequested()) break;
        int maxTicks = kMaxTicksPerTurn;
        // With a frame limit the last turn runs exactly the ticks still wanted.
        if (frameLimit > 0) maxTicks = static_cast<int>(std::min<uint64_t>(maxTicks, frameLimit - ticksRun()));
        m_runtime.advanceTo(m_runtime.clock().nowMs(), maxTicks);
        show();
        if (m_runtime.app().exitRequested() || (frameLimit > 0 && ticksRun() >= frameLimit)) break;
        waitForNextDue();
    }
    return ticksRun();
}

void SdlLoop::show() {
    if (!m_window) return;
    PointerInput& pointer = m_runtime.pointer();
    using Cursor = SdlWindow::Cursor;
    m_window->setCursor(pointer.cursorHidden()      ? Cursor::Hidden
                        : pointer.wantsHandCursor() ? Cursor::Hand
                                                    : Cursor::Arrow);
    m_window->presentIfNeeded();
}

void SdlLoop::waitForNextDue() {
    double due = m_runtime.nextTickTime();
    if (auto timer = m_runtime.timers().nextDue()) due = std::min(due, *timer);
    double waitMs = due - m_runtime.clock().nowMs();
    if (waitMs <= 0) return;
    int ms = static_cast<int>(std::ceil(waitMs));
    // With a window, input wakes the loop early so that it is handled at once rather than at the next frame.
    if (m_window)
        SDL_WaitEventTimeout(nullptr, ms);
    else
        SDL_Delay(static_cast<Uint32>(ms));
}

} // namespace rt
