/*
 * Checks the static Haptics record of the current world: pulses go in through Play, take the
 * world's real time, and come back through played, last and VisibleStrength. A World is made
 * before the first Play in each test, so the record starts empty.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/platform/Haptics.h"

namespace engine {
namespace {

TEST(Haptics, PulsesAreRecordedInOrderWithTheirRealTimePerWorld) {
    {
        World world;
        Haptics::Play(HapticType::Light);
        // Real time starts at 0 and this step alone moves it, so the first pulse is stamped 0.0
        // and the two after it 0.25.
        world.Step(0.25f);
        Haptics::Play(HapticType::Success);
        Haptics::Play(HapticType::Heavy);

        const auto& played = Haptics::played();
        ASSERT_EQ(played.size(), 3u);
        EXPECT_EQ(played[0].type, HapticType::Light);
        EXPECT_EQ(played[1].type, HapticType::Success);
        EXPECT_EQ(played[2].type, HapticType::Heavy);
        EXPECT_DOUBLE_EQ(played[0].realtime, 0.0);
        EXPECT_DOUBLE_EQ(played[2].realtime, 0.25);
        EXPECT_EQ(Haptics::last()->type, HapticType::Heavy);
        EXPECT_STREQ(Haptics::Name(HapticType::Failure), "Failure");

        Haptics::ClearRecord();
        EXPECT_TRUE(Haptics::played().empty());
        EXPECT_FALSE(Haptics::last().has_value());
    }
    World fresh;
    EXPECT_TRUE(Haptics::played().empty()) << "a new world starts with no pulses";
}

TEST(Haptics, VisiblePulseFadesOverItsDuration) {
    World world;
    EXPECT_EQ(Haptics::VisibleStrength(0), 0.0f);
    Haptics::Play(HapticType::Heavy);
    const float duration = Haptics::Duration(HapticType::Heavy);
    EXPECT_FLOAT_EQ(Haptics::VisibleStrength(0), Haptics::Amplitude(HapticType::Heavy));
    // Half the duration leaves half the amplitude, as a linear fade does, and the full duration
    // leaves exactly 0.
    EXPECT_NEAR(Haptics::VisibleStrength(duration / 2), Haptics::Amplitude(HapticType::Heavy) / 2, 1e-5f);
    EXPECT_EQ(Haptics::VisibleStrength(duration), 0.0f);
    EXPECT_LT(Haptics::Amplitude(HapticType::Light), Haptics::Amplitude(HapticType::Heavy));
}

TEST(Haptics, OnlyTheLatestPulsesAreKept) {
    World world;
    // The first 5 pulses are Failure and the kKeptPulses after them Medium, so a Medium at the
    // front shows that the oldest five were dropped.
    for (size_t i = 0; i < Haptics::kKeptPulses + 5; ++i)
        Haptics::Play(i < 5 ? HapticType::Failure : HapticType::Medium);
    EXPECT_EQ(Haptics::played().size(), Haptics::kKeptPulses);
    EXPECT_EQ(Haptics::played().front().type, HapticType::Medium);
}

}  // namespace
}  // namespace engine
