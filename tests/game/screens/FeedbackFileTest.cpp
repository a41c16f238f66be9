/*
 * Exercises the log that keeps player feedback as one line per message, from the text given to
 * Append to the bytes that end up on disk. The tests call Append, compare its Result with the
 * expected one, and read the file back through Contents to see what was stored. The fixture's
 * TestWorld supplies the data folder the file goes into, and SetUp fixes the version that is
 * written in the lines. The parameterised suite covers refusals of a single message, while the
 * later tests cover the size limits and a path that cannot be opened.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Application.h"
#include "game/screens/FeedbackFile.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using Result = FeedbackFile::Result;

// Reads in binary mode so that line breaks are compared byte for byte on every platform. If the
// file cannot be opened, the result is an empty string rather than an error.
std::string Contents() {
    std::ifstream in(FeedbackFile::path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class FeedbackFileTest : public ::testing::Test {
protected:
    // The version is part of the stored line, so it is pinned here; the expected texts below rely
    // on "15.0".
    void SetUp() override { engine::Application::SetVersion("15.0"); }
    TestWorld test;
};

TEST_F(FeedbackFileTest, EachMessageIsAppendedAsOneLineAndTheEarlierOnesStay) {
    ASSERT_EQ(FeedbackFile::Append("Great game", 4), Result::Saved);
    // Leading and trailing blanks are dropped, and the inner break and tab become spaces. Without
    // that, one message could spread over several lines and look like several entries.
    ASSERT_EQ(FeedbackFile::Append("  Too hard\non level\t5\r\n", 5), Result::Saved);
    ASSERT_EQ(FeedbackFile::Append("Très bien, 好玩 🎉", 6), Result::Saved);
    EXPECT_EQ(Contents(),
              "level 4 | version 15.0 | Great game\n"
              "level 5 | version 15.0 | Too hard on level 5\n"
              "level 6 | version 15.0 | Très bien, 好玩 🎉\n");
    EXPECT_EQ(FeedbackFile::path().parent_path(), test.dataDir());
}

struct RefusedCase {
    const char* name;
    std::string text;
    Result result;
};

class FeedbackRefused : public FeedbackFileTest, public ::testing::WithParamInterface<RefusedCase> {};

// A refused message leaves the file exactly as it was.
TEST_P(FeedbackRefused, AndTheFileIsUntouched) {
    // A first accepted message gives the file some content, so a refusal that truncated or rewrote
    // it would show up in the comparison.
    ASSERT_EQ(FeedbackFile::Append("kept", 1), Result::Saved);
    const std::string before = Contents();
    EXPECT_EQ(FeedbackFile::Append(GetParam().text, 2), GetParam().result);
    EXPECT_EQ(Contents(), before);
}

// The NotText cases each break UTF-8 in a different way; CutShort, for instance, ends after two
// bytes of a three-byte sequence. The generator at the end turns the case name into the test name,
// so names must be unique and hold just letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, FeedbackRefused,
    ::testing::Values(RefusedCase{"Nothing", "", Result::Empty},
                      RefusedCase{"OnlySpacesAndBreaks", " \n\t\r ", Result::Empty},
                      RefusedCase{"LoneContinuationByte", "ok \x80", Result::NotText},
                      RefusedCase{"OverlongSlash", "\xC0\xAF", Result::NotText},
                      RefusedCase{"Surrogate", "\xED\xA0\x80", Result::NotText},
                      RefusedCase{"PastTheLastCodePoint", "\xF4\x90\x80\x80", Result::NotText},
                      RefusedCase{"CutShort", "ab\xE2\x82", Result::NotText},
                      RefusedCase{"InvalidLeadByte", "\xFF", Result::NotText},
                      RefusedCase{"OneByteTooLong", std::string(FeedbackFile::kMaxTextBytes + 1, 'a'),
                                  Result::TooLong}),
    [](const auto& info) { return std::string(info.param.name); });

// The other side of the boundary tested by OneByteTooLong: the limit itself is still accepted.
TEST_F(FeedbackFileTest, AMessageOfExactlyTheLargestSizeIsKept) {
    EXPECT_EQ(FeedbackFile::Append(std::string(FeedbackFile::kMaxTextBytes, 'a'), 1), Result::Saved);
}

// Once the cap is reached the file is neither cut nor rotated: what was kept stays, new messages are refused.
TEST_F(FeedbackFileTest, AFullFileKeepsWhatItHasAndRefusesMore) {
    const std::string message(500, 'x');
    int saved = 0;
    Result result = Result::Saved;
    // The counter doubles as the level number, so the first line reads "level 0". The assignment
    // inside the condition keeps the refusing result for the checks after the loop.
    while ((result = FeedbackFile::Append(message, saved)) == Result::Saved) {
        ++saved;
        // Ends the test if Append never refuses, instead of filling the disk.
        ASSERT_LT(saved, 1000) << "the cap never came";
    }
    EXPECT_EQ(result, Result::Full);
    EXPECT_GT(saved, 100);
    const std::string full = Contents();
    EXPECT_LE(full.size(), FeedbackFile::kMaxFileBytes);
    // The refused call used this same level number, so Line rebuilds the text that did not fit;
    // the extra 1 is its line break. This shows the refusal did not come too early.
    EXPECT_GT(full.size() + FeedbackFile::Line(message, saved).size() + 1, FeedbackFile::kMaxFileBytes);
    EXPECT_TRUE(full.starts_with("level 0 | version 15.0 | xxx"));
    // Fullness is judged per message and not remembered. This line needs 31 bytes with its break,
    // so the long messages must leave at least that much below the cap.
    EXPECT_EQ(FeedbackFile::Append("short", 1), Result::Saved) << "a message that still fits is kept";
    EXPECT_EQ(FeedbackFile::Append(message, 1), Result::Full);
    EXPECT_TRUE(Contents().starts_with(full));
}

TEST_F(FeedbackFileTest, AFileThatCannotBeWrittenIsReportedNotCrashedOn) {
    // Opening a directory for writing fails without any change of permissions, which makes the
    // failure easy to reproduce.
    std::filesystem::create_directories(FeedbackFile::path());  // a folder where the file should be
    EXPECT_EQ(FeedbackFile::Append("hello", 1), Result::WriteFailed);
    EXPECT_TRUE(std::filesystem::is_directory(FeedbackFile::path()));
}

}  // namespace
}  // namespace game
