#pragma once
// Random numbers. Our own mapping from the raw generator to ranges, so that a
// seeded run gives the same numbers with every compiler and standard library.
#include <cstdint>
#include <random>

namespace fb {

// The shared uniform generator of a scene. Seeded from the clock unless a seed
// is given; a seed makes a whole run repeatable.
class Random {
public:
    Random();  // clock seed
    explicit Random(uint64_t seed) { Seed(seed); }
    void Seed(uint64_t seed);

    int Range(int minInclusive, int maxExclusive);        // min when the range is empty
    float Range(float minInclusive, float maxInclusive);  // uniform float
    float Value();                                        // in [0, 1]
    uint32_t NextRaw() { return static_cast<uint32_t>(engine()); }

private:
    std::mt19937 engine;
};

// A separate generator of non-negative integers, seeded from the clock when it
// is made (or from an explicit seed in repeatable runs).
class ClockRandom {
public:
    explicit ClockRandom(uint64_t seed) : engine(static_cast<uint32_t>(seed)) {}
    int Next();                  // in [0, 2^31 - 1)
    int Next(int maxExclusive);  // in [0, max), 0 when max <= 0

private:
    std::mt19937 engine;
};

// A seed from the system clock.
uint64_t ClockSeed();

}  // namespace fb
