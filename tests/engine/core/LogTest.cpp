/*
 * Exercises the places a log line can go: stderr, a file and the lines kept in memory. The log is
 * reached through static calls, so its settings carry over from one test to the next. The first
 * two tests therefore turn off the echo, stop the file or raise the line limit again before they
 * end.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/TempDataDir.h"

namespace engine {
namespace {

// Returns the whole file as one string, or an empty one if it cannot be opened. The first test
// calls this while the log still has the file open, so each line must reach the file without
// waiting for a close.
std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Log, EchoesFromItsLevelUpAndWritesEveryLineToItsFile) {
    testsupport::TempDataDir dir;
    const auto path = dir / "console.log";
    ASSERT_TRUE(Log::WriteTo(path.string()));
    Log::SetEcho(true, LogLevel::Warning);
    testing::internal::CaptureStderr();
    Log::Info("loading");
    Log::Warning("slow");
    Log::Error("broken");
    const std::string echoed = testing::internal::GetCapturedStderr();
    Log::SetEcho(false);
    EXPECT_EQ(echoed, "[warning] slow\n[error] broken\n");
    EXPECT_EQ(Read(path), "loading\n[warning] slow\n[error] broken\n");

    // A new file starts empty; stopping leaves the old file as it was.
    ASSERT_TRUE(Log::WriteTo(path.string()));
    Log::Info("second run");
    ASSERT_TRUE(Log::WriteTo(""));
    Log::Info("not written");
    EXPECT_EQ(Read(path), "second run\n");
    EXPECT_TRUE(Log::Contains("not written"));
}

// A game keeps only its last lines in memory (the file has them all); with none kept, memory holds nothing.
TEST(Log, KeepsOnlyTheLinesItIsToldToInMemoryAndWritesThemAll) {
    testsupport::TempDataDir dir;
    const auto path = dir / "console.log";
    ASSERT_TRUE(Log::WriteTo(path.string()));
    Log::Clear();
    Log::KeepLines(4);
    for (int i = 1; i <= 10; ++i) Log::Info("line " + std::to_string(i));
    EXPECT_LE(Log::Lines().size(), 4u);
    EXPECT_EQ(Log::Lines().back().text, "line 10");
    EXPECT_FALSE(Log::Contains("line 5"));
    Log::KeepLines(1);
    EXPECT_EQ(Log::Lines().size(), 1u) << "fewer kept at once";
    Log::KeepLines(0);
    Log::Info("line 11");
    EXPECT_TRUE(Log::Lines().empty());
    // Raises the limit again, as later tests look up their messages in memory.
    Log::KeepLines(20000);
    ASSERT_TRUE(Log::WriteTo(""));
    EXPECT_NE(Read(path).find("line 5\n"), std::string::npos);
    EXPECT_NE(Read(path).find("line 11\n"), std::string::npos);
}

TEST(Log, AFileThatCannotBeOpenedIsReported) {
    testsupport::TempDataDir dir;
    EXPECT_FALSE(Log::WriteTo((dir / "no-such-folder" / "console.log").string()));
    Log::Info("still kept in memory");
    EXPECT_TRUE(Log::Contains("still kept in memory"));
}

}  // namespace
}  // namespace engine
