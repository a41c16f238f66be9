/*
 * Builds the settings by laying the fields of a JSON resource over the struct's defaults. Fields
 * are read one by one, so a bad entry costs only itself and the others still load.
 */
#include "services/GameSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/Resources.h"

namespace game {
namespace {

template <class T>
void Read(const nlohmann::json& record, const char* field, T& value) {
    const auto found = record.find(field);
    if (found == record.end()) return;
    try {
        // Numbers convert between types, so 30.7 in an integer field gives 30 without a warning,
        // while the text "30" throws and leaves `value` untouched.
        value = found->get<T>();
    } catch (const nlohmann::json::exception&) {
        engine::Log::Warning(std::string("GameSettings: field '") + field +
                             "' has the wrong type; default kept");
    }
}

}  // namespace

GameSettings GameSettings::Load() {
    GameSettings settings;
    const auto text = engine::Resources::LoadText(resourcePath);
    if (!text) return settings;
    // The `false` turns parse exceptions off: malformed text yields a discarded value, which is
    // not an object and so takes the branch below.
    const nlohmann::json record = nlohmann::json::parse(*text, nullptr, false);
    if (!record.is_object()) {
        engine::Log::Warning("GameSettings: resource is not a JSON object; defaults used");
        return settings;
    }
    Read(record, "overrideWithRemoteConfig", settings.overrideWithRemoteConfig);
    Read(record, "sendAnalyticsEvents", settings.sendAnalyticsEvents);
    Read(record, "allowAds", settings.allowAds);
    Read(record, "allowRewards", settings.allowRewards);
    Read(record, "hideAdElements", settings.hideAdElements);
    Read(record, "adFrequencySeconds", settings.adFrequencySeconds);
    Read(record, "adFrequencyLevels", settings.adFrequencyLevels);
    Read(record, "overrideNormalMode", settings.overrideNormalMode);
    return settings;
}

}  // namespace game
