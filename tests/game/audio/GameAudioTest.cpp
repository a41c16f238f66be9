/*
 * Plays levels through the draw-screen fixture and checks what the engine recorded as played, then
 * renders the whole sound table and both tunes to samples to check loudness and length. The played
 * record grows through a test, so an expected count is a total so far, not the number since the
 * last check.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/Synth.h"
#include "game/audio/GameSounds.h"
#include "game/creature/DrawScreenFixture.h"

namespace game {
namespace {

// Matches the exact name over the whole record, so a second LoadLevel raises "Draw Tune" from 1 to
// 2.
size_t Played(const std::string& name) {
    const auto& played = engine::Audio::played();
    return static_cast<size_t>(
        std::count_if(played.begin(), played.end(), [&](const engine::PlayedSound& s) { return s.name == name; }));
}

TEST_F(DrawScreenTest, TheLevelsEventsAreHeardFromTheFirstStrokeToTheWin) {
    LoadLevel();
    EXPECT_EQ(Played("Draw Tune"), 1u);
    StartAndDrawCreature();
    EXPECT_GE(Played("ButtonTap"), 1u) << "Tap To Start";
    EXPECT_GE(Played("Scratch"), 1u);
    EXPECT_EQ(Played("Fight Tune"), 0u);

    DrawManager::currentDrawMode = DrawMode::FREE;
    Tap("Rig Button");
    EXPECT_EQ(Played("RigPop"), 1u);
    EXPECT_EQ(Played("Fight Tune"), 1u);
    EXPECT_EQ(Played("Jump"), 1u);
    // The jump is heard with the tap itself; the landing needs these frames, and must still count
    // once after all 240.
    Frames(240);
    EXPECT_EQ(Played("Land"), 1u);

    GameManager::get()->EndGame(true);
    EXPECT_EQ(Played("Win"), 1u);
    EXPECT_EQ(Played("Lose"), 0u);

    // The next level goes back to the draw screen's tune.
    LoadLevel(2);
    EXPECT_EQ(Played("Draw Tune"), 2u);
}

TEST_F(DrawScreenTest, InkRunningOutIsHeardOnce) {
    LoadLevel();
    Tap("Tap To Start");
    std::vector<engine::Vector2> zigzag;
    // Even points lie at 0.9 and odd ones at 0.1, so each move crosses 0.8 of the panel while the
    // other coordinate creeps from 0.2 to just under 0.8. The stroke goes on after the ink is
    // gone, which is what could repeat the sound.
    for (int i = 0; i < 400; ++i) zigzag.push_back(OnPanel(i % 2 ? 0.1f : 0.9f, 0.2f + 0.6f * i / 400));
    Drag(zigzag);
    EXPECT_EQ(Played("InkEmpty"), 1u);
}

TEST(SoundTable, EverySoundAndTuneIsMadeAndNoneIsSilentOrClipped) {
    for (int i = 0; i < kSoundCount; ++i) {
        const SoundEntry& entry = SoundEntryOf(static_cast<Sound>(i));
        const std::vector<float> samples = engine::Synth::Render(entry.sound, engine::Audio::kSampleRate);
        float peak = 0;
        for (float s : samples) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.05f) << entry.name;
        EXPECT_LE(peak, 1.0f) << entry.name;
        EXPECT_LT(samples.size(), static_cast<size_t>(engine::Audio::kSampleRate * 3)) << entry.name << " is short";
    }
    for (Music music : {Music::Draw, Music::Fight}) {
        std::string error;
        const auto loop = engine::Tune::Render(TuneOf(music), engine::Audio::kSampleRate, error);
        EXPECT_EQ(error, "") << NameOf(music);
        // Tracks of one length, whole bars of 16 steps: a shorter track would leave a gap in the loop.
        for (const engine::TuneTrack& track : TuneOf(music).tracks) {
            // Steps are tokens parted by whitespace; 64 of them make four bars.
            std::istringstream in(track.steps);
            size_t steps = 0;
            for (std::string token; in >> token;) ++steps;
            EXPECT_EQ(steps, 64u) << NameOf(music);
        }
        float peak = 0;
        for (float s : loop) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.1f) << NameOf(music);
        EXPECT_LE(peak, 1.0f) << NameOf(music);
    }
}

}  // namespace
}  // namespace game
