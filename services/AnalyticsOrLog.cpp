/*
 * Sends each level or custom event down one of two paths, picked at the moment of the call: the
 * analytics facade while the setting is on, a console line otherwise. The setting is asked anew
 * for each event, so nothing is queued here for later sending.
 */
#include "services/AnalyticsOrLog.h"

#include <string>

#include "engine/core/Log.h"
#include "services/BrannockSDK/Analytics.h"
#include "services/ServicesManager.h"

namespace game::AnalyticsOrLog {
namespace {

void Log(std::string_view first, std::string_view second = {}) {
    engine::Log::Info("<b>[Tarn Events] </b>" + std::string(first) + std::string(second));
}

}  // namespace

bool Enabled() { return ServicesManager::GameSettings().sendAnalyticsEvents; }

void LevelStarted(std::string_view levelName) {
    if (Enabled()) {
        BrannockSDK::Analytics::LevelStarted(levelName);
    } else {
        Log("Start: ", levelName);
    }
}

void LevelPassed(std::string_view levelName) {
    if (Enabled()) {
        // These callers have no score to report, so the facade records 0 for passed and failed
        // levels alike.
        BrannockSDK::Analytics::LevelPassed(levelName, 0);
    } else {
        Log("Completed: ", levelName);
    }
}

void LevelFailed(std::string_view levelName) {
    if (Enabled()) {
        BrannockSDK::Analytics::LevelFailed(levelName, 0);
    } else {
        Log("Failed: ", levelName);
    }
}

void CustomEvent(std::string_view eventName, float value, std::string_view logged) {
    if (Enabled()) {
        BrannockSDK::Analytics::CustomEvent(eventName, value);
    } else {
        // The value is not part of the console line; a caller who wants it visible there has to
        // put it into `logged`.
        Log(logged.empty() ? eventName : logged);
    }
}

}  // namespace game::AnalyticsOrLog
