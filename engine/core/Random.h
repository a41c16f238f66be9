#pragma once
#include <cstdint>

namespace engine {

// The engine's seedable random source. Its own arithmetic (no standard distributions), so a seed gives
// the same sequence on every platform.
class Random {
public:
    static void InitState(uint64_t seed);
    static uint64_t seed();                       // the last InitState's seed (1 until one is given)
    static float value();                         // [0, 1]
    static float Range(float min, float max);     // [min, max]
    static int Range(int min, int maxExclusive);  // [min, maxExclusive), min when the range is empty
    static uint64_t NextBits();
};

}  // namespace engine
