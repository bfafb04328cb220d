/*
 * These calls reach the current runtime's TimeoutRegistry. The two setters throw std::logic_error
 * without a runtime, while the clearing calls then do nothing and getTimer gives 0.
 */
#include "runtime/time/Timeouts.h"

#include "runtime/core/RunLoop.h"
#include "runtime/time/TimeoutRegistry.h"

#include <cmath>
#include <stdexcept>

namespace rt {

namespace {

TimeoutRegistry& registry() {
    auto* runtime = RunLoop::current();
    if (!runtime) throw std::logic_error("setTimeout/setInterval: no runtime is running");
    return runtime->singleton<TimeoutRegistry>();
}

} // namespace

unsigned setTimeout(std::function<void()> fn, double delayMs) {
    return registry().add(std::move(fn), delayMs, TimeoutRegistry::Repeat::Once);
}

unsigned setInterval(std::function<void()> fn, double periodMs) {
    return registry().add(std::move(fn), periodMs, TimeoutRegistry::Repeat::Forever);
}

// Looks the registry up without creating it, so a stray clear leaves the run unchanged.
void clearTimeout(unsigned id) {
    // Clearing needs no registry of its own: with none, nothing was ever set in this run.
    if (auto* runtime = RunLoop::current())
        if (auto* found = runtime->findSingleton<TimeoutRegistry>()) found->clear(id);
}

// Delays and intervals share one id sequence and one map, so one path clears both.
void clearInterval(unsigned id) { clearTimeout(id); }

int getTimer() {
    auto* runtime = RunLoop::current();
    // Floored, so a clock at 16.9 reads 16.
    return runtime ? static_cast<int>(std::floor(runtime->getTimer())) : 0;
}

} // namespace rt
