/*
 * Checks that analytics events go both to a bounded list in memory, which drops its oldest
 * entries, and to a file with one line per event.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "services/BrannockSDK/Analytics.h"
#include "support/TestWorld.h"

namespace {

using game::BrannockSDK::Analytics;

TEST(Analytics, MemoryKeepsTheLatestEventsWhileTheFileKeepsThemAll) {
    TestWorld test;
    // Five more than the list can hold, so events 0 to 4 fall out and Event 5 becomes the front.
    const size_t sent = Analytics::kKeptEvents + 5;
    for (size_t i = 0; i < sent; ++i)
        Analytics::CustomEvent("Event " + std::to_string(i), static_cast<float>(i));

    const auto& events = Analytics::events();
    ASSERT_EQ(events.size(), Analytics::kKeptEvents);
    EXPECT_EQ(events.front().name, "Event 5") << "the oldest ones go first";
    EXPECT_EQ(events.back().name, "Event " + std::to_string(sent - 1));
    EXPECT_EQ(events.back().value, static_cast<double>(sent - 1));

    std::ifstream file(test.dataDir() / "analytics.jsonl");
    size_t lines = 0;
    std::string line, first;
    while (std::getline(file, line))
        if (lines++ == 0) first = line;
    EXPECT_EQ(lines, sent);
    // The closing quote keeps this from matching a longer event name.
    EXPECT_NE(first.find("\"Event 0\""), std::string::npos) << first;

    Analytics::ClearEvents();
    EXPECT_TRUE(Analytics::events().empty());
}

}  // namespace
