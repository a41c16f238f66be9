/*
 * Plays the game scene with scripted input while recording what the frames consume, then saves the
 * recording, loads it and plays it in a fresh world. Play serves both runs: without a replay only
 * the `live` script feeds the input, and with one an InputPlayer is attached as well. Describe
 * turns each recording into lines so the runs can be compared frame by frame, and the level
 * reached shows that the input had the same effect.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "content/scenes/Scenes.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputPlayer.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputSystem.h"
#include "game/level/GameManager.h"
#include "support/TempDataDir.h"
#include "support/TestWorld.h"

namespace {

using engine::InputQueue;
using engine::InputRecording;
using engine::KeyCode;

// Must stay above 61, the frame on which the last scripted key release is consumed.
constexpr int64_t kFrames = 90;

// One line per recorded frame, so a mismatch reads as the frames that differ.
std::vector<std::string> Describe(const InputRecording& recording) {
    std::vector<std::string> lines;
    for (const InputRecording::Frame& frame : recording.frames) {
        std::string line = "frame " + std::to_string(frame.frame) + ":";
        // std::to_string prints six decimals, so positions that differ by less than that read as
        // equal.
        for (const InputQueue::Event& e : frame.events)
            line += " " + std::to_string(static_cast<int>(e.kind)) + "/" + std::to_string(e.id) + "@" +
                    std::to_string(e.position.x) + "," + std::to_string(e.position.y);
        lines.push_back(line);
    }
    return lines;
}

struct Played {
    InputRecording input;  // what the frames consumed
    int level = 0;         // the level shown at the end
};

// The game scene for kFrames frames in a fresh world, with the developer keys. `live` pushes input before
// the frame it is keyed by; a replay, when given, plays instead.
Played Play(const std::map<int64_t, std::function<void(InputQueue&)>>& live, const InputRecording* replay) {
    TestWorld test;
    game::RegisterScenes(test.world());
    EXPECT_TRUE(test.world().scenes().LoadSceneNow(game::GAME_SCENE));
    engine::InputSystem& input = test.world().GetSystem<engine::InputSystem>();
    // The player and the recorder are both given this world's input system. Declared after the
    // world, they are destroyed before it.
    std::optional<engine::InputPlayer> player;
    if (replay) player.emplace(input, *replay);
    engine::InputRecorder recorder(input);
    while (test.world().clock().frameCount < kFrames) {
        // The lookup uses the frame about to run: with frameCount at 4, the entry keyed 5 is
        // pushed and the step below consumes it as frame 5.
        if (auto it = live.find(test.world().clock().frameCount + 1); it != live.end())
            it->second(input.queue());
        test.Step();
    }
    // Both values are taken here because the world and the recorder end when Play returns.
    return {recorder.recording(), game::GameManager::get()->CurrentFakeLevelIndex()};
}

class RecordedPlay : public testing::Test {
protected:
    // The flag is static and outlives the fixture, so the destructor clears it for the tests that
    // follow. It sets false rather than restoring an earlier value.
    RecordedPlay() { engine::Application::SetDevelopmentBuild(true); }
    ~RecordedPlay() override { engine::Application::SetDevelopmentBuild(false); }
};

TEST_F(RecordedPlay, AReplayFromItsFileGetsTheSameEventsOnTheSameFramesAndTheSameLevel) {
    const Played recorded = Play(
        {
            {5, [](InputQueue& q) { q.TapKey(KeyCode::N); }},
            {20,
             [](InputQueue& q) {
                 q.PressButton({300, 400});
                 q.MovePointer({320, 450});
             }},
            {21,
             [](InputQueue& q) {
                 q.MovePointer({340.5f, 470.25f});
             }},
            {22,
             [](InputQueue& q) {
                 // This release comes two frames after its press, so it is consumed on the frame
                 // it was pushed for: 22 is in the list below and 23 is not.
                 q.ReleaseButton({340.5f, 470.25f});
             }},
            {40,
             [](InputQueue& q) {
                 q.TouchDown(3, {100, 900});
                 q.TouchCancel(3);
             }},
            {60, [](InputQueue& q) { q.TapKey(KeyCode::N); }},
        },
        nullptr);
    ASSERT_EQ(recorded.level, 3) << "two presses of N move two levels on";
    // A press and its release (and a touch and its cancel) are consumed on successive frames.
    std::vector<int64_t> frames;
    for (const InputRecording::Frame& frame : recorded.input.frames) frames.push_back(frame.frame);
    EXPECT_EQ(frames, (std::vector<int64_t>{5, 6, 20, 21, 22, 40, 41, 60, 61}));
    const std::vector<std::string> lines = Describe(recorded.input);
    ASSERT_FALSE(lines.empty());
    // Comparing through Describe checks the frame number, kind, id and default position of the
    // first key press in one go.
    EXPECT_EQ(lines[0], Describe({.frames = {{5, {{InputQueue::Kind::KeyDown, {}, 'N'}}}}})[0]);

    InputRecording session = recorded.input;
    // These values all differ, so a field written or read in another's place fails its own check
    // after loading.
    session.seed = 42;
    session.screenWidth = 1080;
    session.screenHeight = 1920;
    session.windowWidth = 540;
    session.windowHeight = 960;
    session.frameCount = kFrames;
    testsupport::TempDataDir folder;
    std::string error;
    ASSERT_TRUE(session.Save(folder / "play.json", error)) << error;
    const std::optional<InputRecording> loaded = InputRecording::Load(folder / "play.json", error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->seed, 42u);
    EXPECT_EQ(loaded->screenWidth, 1080);
    EXPECT_EQ(loaded->screenHeight, 1920);
    EXPECT_EQ(loaded->windowWidth, 540);
    EXPECT_EQ(loaded->windowHeight, 960);
    EXPECT_EQ(loaded->frameSeconds, 1.0f / 60.0f);
    EXPECT_EQ(loaded->frameCount, kFrames);
    EXPECT_EQ(Describe(*loaded), lines);

    // Live input during a replay is dropped: this press of N must not move a level.
    const Played replayed = Play({{30, [](InputQueue& q) { q.TapKey(KeyCode::N); }}}, &*loaded);
    // Had the press pushed for frame 30 been consumed, the lines would gain a frame 30 and the
    // level would pass 3.
    EXPECT_EQ(Describe(replayed.input), lines);
    EXPECT_EQ(replayed.level, recorded.level);
}

}  // namespace
