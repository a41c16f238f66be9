/*
 * Checks that game settings load from a JSON resource under the content path, with a field of the
 * wrong type falling back to its default without spoiling the others.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "content/ContentPaths.h"
#include "engine/core/Log.h"
#include "engine/storage/AppPaths.h"
#include "services/GameSettings.h"
#include "support/TempDataDir.h"

TEST(GameSettings, TheShippedRecordSendsAnalytics) {
    testsupport::TempDataDir data;
    engine::AppPaths::SetContentPath(game::ShippedContentPath());
    EXPECT_TRUE(game::GameSettings::Load().sendAnalyticsEvents);
    EXPECT_FALSE(engine::Log::Contains("Resource not found"));
}

TEST(GameSettings, FieldsComeFromTheResourceAndABadOneKeepsItsDefault) {
    testsupport::TempDataDir data;
    const std::filesystem::path content = data.path() / "content";
    std::filesystem::create_directories(content / "resources" / "Quenby Games");
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Load reads it.
    std::ofstream(content / "resources" / "Quenby Games" / "GameSettings.json")
        << R"({"sendAnalyticsEvents": false, "adFrequencyLevels": "often", "adFrequencySeconds": 45})";
    engine::AppPaths::SetContentPath(content);
    const game::GameSettings settings = game::GameSettings::Load();
    // The content path is static state, so it goes back to the shipped content before the checks
    // run.
    engine::AppPaths::SetContentPath(game::ShippedContentPath());
    EXPECT_FALSE(settings.sendAnalyticsEvents);
    EXPECT_EQ(settings.adFrequencySeconds, 45);
    EXPECT_EQ(settings.adFrequencyLevels, game::GameSettings{}.adFrequencyLevels);
    EXPECT_TRUE(engine::Log::Contains("adFrequencyLevels"));
}
