#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "services/GameSettings.h"
#include "services/GlobalVariables.h"
#include "services/RemoteConfigService.h"

namespace engine {
class AsyncOperation;
class GameObject;
}  // namespace engine

namespace game {

class MaxAdsManager;

// The long-lived services object: made at application start, it survives every scene load. It loads the
// game-settings record, copies remote settings into the database (retrying every 5 s while the remote
// service is unusable), owns the ad policy, and in the loading scene loads the game scene in the background.
class ServicesManager : public engine::Behaviour {
public:
    ENGINE_COMPONENT(ServicesManager)

    static constexpr const char* kTemplateName = "ServicesManager";
    static constexpr int kLoadingScene = 0;
    static constexpr int kGameScene = 1;
    // The remote settings offered to the remote-configuration service and copied back, in this order.
    static constexpr const char* kRemoteKeys[] = {
        GlobalVariables::ALLOW_ADS,   "Interstitials_Min_Level",        "Banner_Min_Level",
        "Time_Between_Interstitials", "Interstitials_Frequency_levels", "Autorig_Enabled"};
    static constexpr float kRetrySeconds = 5.0f;           // real time between connection attempts
    static constexpr double kFetchCacheExpirySeconds = 5;  // real time

    engine::Ref<MaxAdsManager> adsManager;
    engine::Event<> onRemoteConfigFetched;  // raised once, when remote settings have been applied
    bool reinitWhenConnected = false;
    float maxEmergencyTime = 3;  // seconds in the loading loop before a stalled load is forced

    static engine::Ref<ServicesManager> singleton;
    static bool remoteInfoRetrieved;
    static bool overrideWithRemoteConfig;

    static ServicesManager* get() { return singleton.get(); }
    static ::game::GameSettings& GameSettings();
    // The engine start hook: keeps the scene's services object, or makes one from the template that
    // survives scene loads.
    static void Initialize();
    // The template "ServicesManager": the services object with its ad policy and loader overlay.
    static engine::GameObject& Template();
    // Back to a fresh process (tests): no singleton, nothing retrieved, settings reloaded on next use.
    static void ResetStatics();

    void Awake() override;
    void Start() override;

private:
    engine::Routine LoadRemoteSettings();
    void Fetch();
    engine::Routine WaitForFetch(std::shared_ptr<RemoteConfigService::FetchTask> task);
    engine::Routine Loading();

    static std::optional<::game::GameSettings> gameSettings;

    // The game scene's background load; a copy has not started one.
    struct BackgroundLoad {
        std::shared_ptr<engine::AsyncOperation> operation;
        float seconds = 0;  // spent in the loading loop
    };
    engine::NotCopied<BackgroundLoad> loading_;
};

}  // namespace game
