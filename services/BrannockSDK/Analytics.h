#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace game::BrannockSDK {

// The publisher's analytics facade. Our stand-in appends every event as one JSON line to
// `analytics.jsonl` in the persistent data folder and keeps it in memory for tests; nothing reads results.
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

    static const std::vector<Event>& events();
    static void ClearEvents();  // memory only; the file keeps its history
};

}  // namespace game::BrannockSDK
