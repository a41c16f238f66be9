/*
 * Has a bot play two levels and checks which sounds were heard, then checks how the pitch of coins
 * climbs within a run. Both tests read the engine's record of played sounds, one as a set of
 * names, the other by its newest entry.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "app/AutoplayBot.h"
#include "content/scenes/Scenes.h"
#include "engine/audio/Audio.h"
#include "engine/core/SceneManager.h"
#include "game/audio/GameSounds.h"
#include "game/audio/SoundCues.h"
#include "support/TestWorld.h"

namespace game {
namespace {

// The set drops repeats: it tells whether a sound was heard, not how often.
std::set<std::string> PlayedNames() {
    std::set<std::string> names;
    for (const engine::PlayedSound& sound : engine::Audio::played()) names.insert(sound.name);
    return names;
}

TEST(SoundCues, TwoLevelsOfPlayAreHeardFromTheirObjectsEvents) {
    TestWorld test;
    RegisterScenes(test.world());
    ASSERT_TRUE(test.world().scenes().LoadSceneNow(GAME_SCENE));
    AutoplayBot bot({.levels = 2}, [](const std::string&) {});
    // The cap is 10,800 frames, so a stuck bot fails the assertion below instead of hanging the
    // test.
    for (int frame = 0; frame < 60 * 180 && !bot.finished() && bot.error().empty(); ++frame) {
        test.Step();
        bot.Tick();
    }
    ASSERT_TRUE(bot.finished()) << bot.error();
    const std::set<std::string> heard = PlayedNames();
    // Level 1: coins on the way; level 2: a fight.
    for (const char* name : {"Draw Tune", "Fight Tune", "ButtonTap", "Scratch", "RigPop", "Jump", "Land", "Coin",
                             "CoinCount", "Throw", "EnemyHit", "EnemyDeath", "Win"})
        EXPECT_TRUE(heard.contains(name)) << name;
}

TEST(SoundCues, AQuickRunOfCoinsClimbsAndAPauseStartsAgain) {
    TestWorld test;
    SoundCues& cues = SoundCues::InWorld();
    EXPECT_EQ(&cues, &SoundCues::InWorld()) << "one a world";
    // With the top at 3, five quick coins sit at 0, 1, 2, 3 and 3 semitones.
    cues.coinRunSemitones = 3;
    std::vector<float> pitches;
    // Takes the newest entry right after the call, so the coin has to be played within
    // CoinCollected itself.
    auto collect = [&] {
        cues.CoinCollected();
        pitches.push_back(engine::Audio::played().back().pitch);
    };
    for (int i = 0; i < 5; ++i) {
        collect();
        test.Advance(0.1f);
    }
    // Coins 0.1 apart belong to one run; this longer wait ends it.
    test.Advance(2);
    collect();
    // Each pitch varies a little at random (0.1 semitone at most): steps of a semitone stand out.
    const float semitone = std::exp2(1 / 12.0f);
    // A semitone is a ratio of about 1.059; times 0.98 that leaves 1.038, which two equal notes
    // cannot reach through their random variation.
    EXPECT_GT(pitches[1], pitches[0] * semitone * 0.98f);
    EXPECT_GT(pitches[3], pitches[2] * semitone * 0.98f);
    EXPECT_NEAR(pitches[4], pitches[3], pitches[3] * 0.02f) << "the climb stops at its top";
    EXPECT_NEAR(pitches[5], pitches[0], pitches[0] * 0.02f) << "after a pause, from the bottom again";
}

}  // namespace
}  // namespace game
