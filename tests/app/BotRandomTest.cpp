#include <gtest/gtest.h>

#include <random>

#include "app/BotRandom.h"

// The bot's draws are its own arithmetic, so that the browser build draws the same; they are the ones the
// desktop's library drew, so that runs made before keep their outcomes. Checked against that library
// (libstdc++) draw for draw, over seeds and ranges, with the generator left where the library leaves it.
#ifdef __GLIBCXX__
TEST(BotRandom, DrawsWhatTheDesktopsStandardLibraryDraws) {
    for (const uint64_t seed : {1ull, 2ull, 7ull, 18446744073709551615ull}) {
        std::mt19937_64 ours(seed), library(seed);
        for (int i = 0; i < 20000; ++i) {
            ASSERT_EQ(BotRandom::Uniform(ours, 0.0, 1.0),
                      std::uniform_real_distribution<double>(0, 1)(library))
                << "seed " << seed << ", draw " << i;
            ASSERT_EQ(BotRandom::Uniform(ours, 0.4, 1.5),
                      std::uniform_real_distribution<double>(0.4, 1.5)(library));
            ASSERT_EQ(BotRandom::Uniform(ours, -30.0f, 12.5f),
                      std::uniform_real_distribution<float>(-30.0f, 12.5f)(library));
            ASSERT_EQ(BotRandom::Coin(ours), std::uniform_int_distribution<int>(0, 1)(library) == 1);
            ASSERT_EQ(BotRandom::Normal(ours, 34.0f), std::normal_distribution<float>(0, 34.0f)(library));
            std::normal_distribution<float> pair(0, 80.0f);
            const float first = pair(library), second = pair(library);
            const auto [x, y] = BotRandom::NormalPair(ours, 80.0f);
            ASSERT_EQ(x, first);
            ASSERT_EQ(y, second);
        }
        EXPECT_EQ(ours(), library());
    }
}
#endif

TEST(BotRandom, StaysInsideItsRanges) {
    std::mt19937_64 random(3);
    int heads = 0;
    double normalSum = 0;
    for (int i = 0; i < 100000; ++i) {
        const double u = BotRandom::Uniform(random, 0.8, 1.25);
        ASSERT_GE(u, 0.8);
        ASSERT_LT(u, 1.25);
        const float f = BotRandom::Uniform(random, 10.0f, 80.0f);
        ASSERT_GE(f, 10.0f);
        ASSERT_LE(f, 80.0f);
        heads += BotRandom::Coin(random);
        normalSum += BotRandom::Normal(random, 1.0f);
    }
    EXPECT_NEAR(heads, 50000, 1000);
    EXPECT_NEAR(normalSum / 100000, 0.0, 0.02);
}
