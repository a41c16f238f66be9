#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/TempDataDir.h"

namespace engine {
namespace {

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

TEST(Log, AFileThatCannotBeOpenedIsReported) {
    testsupport::TempDataDir dir;
    EXPECT_FALSE(Log::WriteTo((dir / "no-such-folder" / "console.log").string()));
    Log::Info("still kept in memory");
    EXPECT_TRUE(Log::Contains("still kept in memory"));
}

}  // namespace
}  // namespace engine
