#include <gtest/gtest.h>

#include <string>

#include "app/CommandLine.h"
#include "app/InputSession.h"
#include "engine/core/World.h"
#include "engine/input/InputRecording.h"
#include "engine/input/InputSystem.h"
#include "support/TempDataDir.h"

namespace {

// The session is opened before the world it records and ends after it, as in main: what it attached ends
// with the world's scope (a sanitizer build sees any write into the world once it is gone), and the
// recording holds the session's seed, window, frames and input.
TEST(InputSession, ARecordingOutlivesTheWorldItWasMadeIn) {
    testsupport::TempDataDir folder;
    CommandLine line;
    line.record = (folder / "session.json").string();
    line.seed = 7;
    std::string error;
    {
        InputSession session;
        ASSERT_TRUE(session.Open(line, error)) << error;
        engine::World world;
        AttachedInput input = session.Attach(world, 540, 960);
        world.GetSystem<engine::InputSystem>().queue().PressKey(engine::KeyCode::N);
        world.Step(1.0f / 60.0f);
        world.Step(1.0f / 60.0f);
        ASSERT_TRUE(input.Finish(error)) << error;
    }
    const auto recording = engine::InputRecording::Load(line.record, error);
    ASSERT_TRUE(recording) << error;
    EXPECT_EQ(recording->seed, 7u);
    EXPECT_EQ(recording->windowWidth, 540);
    EXPECT_EQ(recording->frameCount, 2);
    ASSERT_EQ(recording->frames.size(), 1u);
    ASSERT_EQ(recording->frames[0].events.size(), 1u);
    EXPECT_EQ(recording->frames[0].events[0].kind, engine::InputQueue::Kind::KeyDown);
}

}  // namespace
