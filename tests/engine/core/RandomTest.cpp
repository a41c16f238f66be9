/*
 * Checks that the shared generator repeats its sequence for a given seed and that its draws stay
 * in range, where an integer range leaves out its upper end and a float range may touch it.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

TEST(Random, SameSeedSameSequence) {
    // Seeds first, so a run does not depend on earlier draws, then mixes all three kinds of draw
    // in one sequence.
    auto draw = [](uint64_t seed) {
        Random::InitState(seed);
        std::vector<float> values;
        for (int i = 0; i < 20; ++i) values.push_back(Random::value());
        for (int i = 0; i < 20; ++i) values.push_back(static_cast<float>(Random::Range(0, 1000)));
        for (int i = 0; i < 20; ++i) values.push_back(Random::Range(-5.0f, 5.0f));
        return values;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));
}

TEST(Random, RangesStayInBounds) {
    Random::InitState(3);
    bool sawMin = false, sawMax = false;
    for (int i = 0; i < 5000; ++i) {
        // Can give -2 to 2. Both ends must turn up within the 5000 draws.
        int n = Random::Range(-2, 3);
        EXPECT_GE(n, -2);
        EXPECT_LT(n, 3);
        sawMin = sawMin || n == -2;
        sawMax = sawMax || n == 2;
        float f = Random::Range(1.5f, 2.5f);
        EXPECT_GE(f, 1.5f);
        EXPECT_LE(f, 2.5f);
        float v = Random::value();
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
    }
    EXPECT_TRUE(sawMin && sawMax);
    EXPECT_EQ(Random::Range(4, 4), 4) << "an empty range gives its minimum";
}

}  // namespace
}  // namespace engine
