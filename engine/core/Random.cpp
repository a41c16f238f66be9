/*
 * Produces random numbers from one process-wide state, so the order of calls across all users
 * decides what each gets. A float or a non-empty int range takes one NextBits step.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {
// xoshiro256** seeded through splitmix64.
uint64_t state[4];
uint64_t initialSeed = 1;

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// Seeds during static initialization, because an all-zero state would yield only zeros.
struct AutoSeed {
    AutoSeed() { Random::InitState(1); }
} autoSeed;
}  // namespace

void Random::InitState(uint64_t seed) {
    initialSeed = seed;
    for (uint64_t& s : state) s = SplitMix(seed);
}

uint64_t Random::seed() { return initialSeed; }

uint64_t Random::NextBits() {
    uint64_t result = Rotl(state[1] * 5, 7) * 9;
    uint64_t t = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = Rotl(state[3], 45);
    return result;
}

// The top 24 bits fit a float exactly, and dividing by 16777215 lets the largest draw reach 1.
float Random::value() { return static_cast<float>(NextBits() >> 40) / static_cast<float>((1u << 24) - 1); }

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widened first, since INT_MIN to INT_MAX would overflow an int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    return static_cast<int>(min + static_cast<int64_t>(NextBits() % span));
}

}  // namespace engine
