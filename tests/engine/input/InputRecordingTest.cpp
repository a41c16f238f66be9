/*
 * Covers recorded input from both ends: playing events back into a world, and saving or loading
 * the file that holds them. The playback test steps a world and reads the result through the same
 * Input calls that live input uses. The loading tests run one body over a table of damaged files,
 * each of which must be refused with a message giving the path and the reason.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputPlayer.h"
#include "engine/input/InputRecording.h"
#include "engine/input/InputSystem.h"
#include "support/TempDataDir.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A fed press and release wait for each other as live ones do: the release is kept for the next frame.
TEST(InputPlayer, APressAndReleaseFedTogetherAreSeenOnSuccessiveFrames) {
    World world;
    InputRecording recording;
    // Frames count from 1: the first Step plays frame 1, which has no events here, and the second
    // plays frame 2 with both.
    recording.frames = {{2, {{InputQueue::Kind::KeyDown, {}, 'N'}, {InputQueue::Kind::KeyUp, {}, 'N'}}}};
    InputPlayer player(world.GetSystem<InputSystem>(), recording);
    world.Step(kFrame);
    EXPECT_FALSE(Input::GetKey(KeyCode::N));
    world.Step(kFrame);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::N));
    // Nothing is fed on this third step; the release seen here is the one held back from frame 2.
    world.Step(kFrame);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::N));
    EXPECT_FALSE(Input::GetKey(KeyCode::N));
}

TEST(InputRecording, AFileThatCannotBeWrittenIsReportedWithItsPath) {
    testsupport::TempDataDir folder;
    std::string error;
    // The folder in between does not exist and Save does not create it, so opening the file fails.
    const auto path = folder / "missing-folder" / "play.json";
    EXPECT_FALSE(InputRecording{}.Save(path, error));
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
}

struct BadFile {
    const char* name;
    const char* content;  // null: no file at all; "/": a folder in its place
    const char* reason;   // a part of the message
};

class BadRecording : public testing::TestWithParam<BadFile> {};

// A well-formed recording but for the version, frame step or frame list given.
std::string With(const std::string& version, const std::string& frameSeconds, const std::string& frames) {
    // The arguments are pasted in as raw JSON, so a version given as text must bring its own
    // quotes.
    return R"({"version": )" + version +
           R"(, "seed": 7, "screen": {"width": 540, "height": 960}, "frameSeconds": )" + frameSeconds +
           R"(, "frameCount": 10, "frames": )" + frames + "}";
}

TEST_P(BadRecording, IsRefusedWithAMessageNamingTheFile) {
    testsupport::TempDataDir folder;
    const auto path = folder / "play.json";
    // A null content skips both branches and leaves no file, whereas an empty string still writes
    // an empty one. The stream is a temporary, closed at the end of its statement, so the content
    // is on disk before Load reads it.
    if (const char* content = GetParam().content; content && std::string(content) == "/")
        std::filesystem::create_directory(path);
    else if (content)
        std::ofstream(path) << content;
    std::string error;
    EXPECT_FALSE(InputRecording::Load(path, error));
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

// The table rows keep bare pointers into these strings, so they must be objects that last for the
// whole run; a temporary would leave a row dangling.
const std::string kVersion2 = With("2", "0.0166", "[]");
const std::string kVersionText = With(R"("1")", "0.0166", "[]");
const std::string kZeroStep = With("1", "0", "[]");
const std::string kFramesObject = With("1", "0.0166", "{}");
const std::string kUnknownKind =
    With("1", "0.0166", R"([{"frame": 3, "events": [{"kind": "Jump", "id": 0}]}])");
const std::string kNoPosition =
    With("1", "0.0166", R"([{"frame": 3, "events": [{"kind": "ButtonDown", "id": 0}]}])");
const std::string kFrameZero = With("1", "0.0166", R"([{"frame": 0, "events": []}])");
// Two entries with the same number are enough to be refused: frame numbers must strictly increase.
const std::string kOutOfOrder =
    With("1", "0.0166", R"([{"frame": 4, "events": []}, {"frame": 4, "events": []}])");
// Written out in full because With puts in a screen every time.
const std::string kNoScreen =
    R"({"version": 1, "seed": 7, "frameSeconds": 0.0166, "frameCount": 1, "frames": []})";

// The row names become test names, so they must be unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Files, BadRecording,
    testing::Values(BadFile{"Missing", nullptr, "does not exist"}, BadFile{"AFolder", "/", "Cannot read"},
                    BadFile{"Empty", "", "not JSON"},
                    BadFile{"Truncated", R"({"version": 1, "seed")", "not JSON"},
                    BadFile{"AList", "[1, 2]", "not an object"},
                    BadFile{"AnotherVersion", kVersion2.c_str(), "version 2 is not the supported version 1"},
                    BadFile{"VersionAsText", kVersionText.c_str(), "\"version\" is not a whole number"},
                    BadFile{"NoScreen", kNoScreen.c_str(), "lacks \"screen\""},
                    BadFile{"ZeroFrameStep", kZeroStep.c_str(), "\"frameSeconds\""},
                    BadFile{"FramesNotAList", kFramesObject.c_str(), "\"frames\" is not a list"},
                    BadFile{"UnknownEventKind", kUnknownKind.c_str(),
                            "frames[0].events[0] has an unknown \"kind\""},
                    BadFile{"PointerEventWithoutPosition", kNoPosition.c_str(), "lacks \"x\""},
                    BadFile{"FrameZero", kFrameZero.c_str(), "\"frame\" is out of range"},
                    BadFile{"FramesOutOfOrder", kOutOfOrder.c_str(), "frames[1] does not come after"}),
    [](const testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
