/*
 * Draws uniform numbers from one Mersenne Twister engine that each draw advances, so the order of
 * calls shapes a seeded sequence.
 */
#include "privacy/RandomSource.h"

#include "runtime/run/Runtime.h"

namespace game {

RandomSource::RandomSource() : m_engine(std::random_device{}()) {}

RandomSource& RandomSource::current() { return rt::Runtime::current()->singleton<RandomSource>(); }

double RandomSource::next() { return std::uniform_real_distribution<double>(0.0, 1.0)(m_engine); }

size_t RandomSource::below(size_t count) {
    // Without this, count - 1 would wrap to the largest size_t.
    if (count == 0) return 0;
    return std::uniform_int_distribution<size_t>(0, count - 1)(m_engine);
}

} // namespace game
