#pragma once
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace game::BrannockSDK {

// The publisher's analytics facade. Our stand-in appends every event as one JSON line to
// `analytics.jsonl` in the persistent data folder and keeps the latest ones in memory for tests; nothing
// reads results.
class Analytics {
public:
    struct Event {
        double t = 0;       // seconds of real time since start
        std::string event;  // "LevelStarted", "LevelPassed", "LevelFailed" or "CustomEvent"
        std::string name;
        double value = 0;  // the score or the custom value; 0 where the call has none
    };

    static void LevelStarted(std::string_view levelName);
    static void LevelPassed(std::string_view levelName, int score);
    static void LevelFailed(std::string_view levelName, int score);
    static void CustomEvent(std::string_view eventName, float value);

    // The analytics service's remote value for `key` (our stand-in: the remote-configuration service's
    // active value), or `defaultValue`.
    static std::string GetRemoteConfigValue(std::string_view key, std::string_view defaultValue);

    // Events kept in memory: a long session keeps only the latest (the file has them all). A level sends two
    // to a dozen, so this holds at least the last 80 levels.
    static constexpr size_t kKeptEvents = 1000;

    static const std::deque<Event>& events();  // oldest first
    static void ClearEvents();                 // memory only; the file keeps its history
};

}  // namespace game::BrannockSDK
