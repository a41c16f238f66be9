#pragma once
#include <string_view>

namespace game::AnalyticsOrLog {

// The analytics calls that consult the game setting `sendAnalyticsEvents`: sent while it is on, and
// otherwise written to the console as "<b>[Tarn Events] </b>" and the event's text.
bool Enabled();
void LevelStarted(std::string_view levelName);  // logged "Start: " + the level name
void LevelPassed(std::string_view levelName);   // "Completed: " + the level name
void LevelFailed(std::string_view levelName);   // "Failed: " + the level name
// Logged as `logged`, or as the event's name when that is empty.
void CustomEvent(std::string_view eventName, float value, std::string_view logged = {});

}  // namespace game::AnalyticsOrLog
