/*
 * Reads the steady clock relative to the moment of construction, so changes to the system time do
 * not affect it.
 */
#include "runtime/core/Clock.h"

#include <chrono>

namespace rt {

static double monotonicMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

RealClock::RealClock() : m_origin(monotonicMs()) {}

double RealClock::nowMs() const { return monotonicMs() - m_origin; }

} // namespace rt
