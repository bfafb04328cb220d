#pragma once

#include <cstdint>
#include <random>

namespace game {

// The run's source of random numbers for the consent helpers (random tints, random choice, shuffling). One per
// runtime; seeded from the system at first use, and tests seed it to make a run repeatable.
class RandomSource {
public:
    RandomSource();

    // The run's source.
    static RandomSource& current();
    // A number from 0 up to (not including) 1.
    double next();
    // A whole number from 0 up to (not including) count; 0 when count is 0.
    size_t below(size_t count);
    // Starts the sequence again from a seed.
    void seed(uint32_t seed) { m_engine.seed(seed); }

private:
    std::mt19937 m_engine;
};

} // namespace game
