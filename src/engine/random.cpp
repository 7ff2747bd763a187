/*
 * Turns raw Mersenne Twister output into ranged numbers. Integer ranges of both generators go
 * through Bounded, and float ranges scale Value().
 */
#include "engine/random.h"

#include <chrono>

namespace fb {

uint64_t ClockSeed() {
    return static_cast<uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

Random::Random() {
    Seed(ClockSeed());
}

void Random::Seed(uint64_t seed) {
    // Both halves of the seed count, so seeds that differ only in the high 32 bits give different
    // sequences.
    std::seed_seq seq{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32)};
    engine.seed(seq);
}

// Uniform integer in [0, bound) without modulo bias (rejection sampling).
static uint32_t Bounded(std::mt19937& e, uint32_t bound) {
    if (bound == 0) return 0;
    // For bound 10 the limit is 4294967290; the six draws from there up are repeated, leaving each
    // remainder equally likely.
    uint32_t limit = UINT32_MAX - UINT32_MAX % bound;
    uint32_t x;
    do
        x = static_cast<uint32_t>(e());
    while (x >= limit);
    return x % bound;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Subtracts in 64 bits, because the span from INT_MIN to INT_MAX overflows an int.
    auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(Bounded(engine, span)));
}

float Random::Value() {
    return static_cast<float>(static_cast<uint32_t>(engine()) / 4294967295.0);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

int ClockRandom::Next() {
    return static_cast<int>(Bounded(engine, 2147483647u));
}

int ClockRandom::Next(int maxExclusive) {
    return maxExclusive <= 0
               ? 0
               : static_cast<int>(Bounded(engine, static_cast<uint32_t>(maxExclusive)));
}

}  // namespace fb
