/*
 * Builds the services object once at start-up and drives two independent coroutines from it. Awake
 * starts LoadRemoteSettings, which offers database values as defaults, then repeats check, Fetch
 * and WaitForFetch until one pass has copied the settings back into the database and raised
 * onRemoteConfigFetched. Start runs Loading only in the loading scene, where it holds the game
 * scene's activation until the load is ready or judged stalled. Callbacks from the configuration
 * service reach the object through a Ref, since it may be gone by then; remoteInfoRetrieved is the
 * static flag that ends the retries.
 */
#include "services/ServicesManager.h"

#include <map>
#include <sstream>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/AutoLocalizedText.h"
#include "framework/DbManager.h"
#include "services/BrannockSDK/BrannockSDK.h"
#include "services/BrannockSDK/CrossPromo.h"
#include "services/LoaderHelper.h"
#include "services/LoadingManager.h"
#include "services/MaxAdsManager.h"

namespace game {
namespace {

constexpr int kLoaderSortingOrder = 900;  // above the game's canvases, below ads

// Template() hands this out again while it still refers to a live object and builds a new one
// otherwise.
engine::Ref<engine::GameObject> cachedTemplate;

// Stream formatting gives the short form: 0.5 logs as 0.5, where std::to_string would give
// 0.500000.
std::string Decimal(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

engine::GameObject& Child(engine::GameObject& parent, const char* name) {
    engine::GameObject& child = *engine::GameObject::Create(name, *parent.scene());
    child.transform().SetParent(&parent.transform(), false);
    return child;
}

// The please-wait overlay: a dark full-screen panel that catches every tap, with a caption.
engine::GameObject& BuildLoaderPanel(engine::GameObject& helper) {
    helper.AddComponent<engine::RectTransform>()->Stretch();
    helper.AddComponent<engine::Canvas>()->sortingOrder = kLoaderSortingOrder;
    engine::GameObject& panel = Child(helper, "LoaderPanel");
    panel.AddComponent<engine::RectTransform>()->Stretch();
    panel.AddComponent<engine::Image>()->color = {0, 0, 0, 0.6f};
    engine::GameObject& caption = Child(panel, "LoaderText");
    caption.AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {900, 120});
    auto* text = caption.AddComponent<engine::Text>();
    text->text = "Please wait...";
    text->fontSize = 64;
    text->bold = true;
    caption.AddComponent<AutoLocalizedText>()->SetLocalizedKey("PLEASE_WAIT");
    panel.SetActive(false);
    return panel;
}

}  // namespace

engine::Ref<ServicesManager> ServicesManager::singleton;
bool ServicesManager::remoteInfoRetrieved = false;
bool ServicesManager::overrideWithRemoteConfig = true;
std::optional<::game::GameSettings> ServicesManager::gameSettings;

::game::GameSettings& ServicesManager::GameSettings() {
    // Loaded on first use, and again after ResetStatics has emptied the optional.
    if (!gameSettings) gameSettings = ::game::GameSettings::Load();
    return *gameSettings;
}

void ServicesManager::ResetStatics() {
    singleton = nullptr;
    remoteInfoRetrieved = false;
    overrideWithRemoteConfig = true;
    gameSettings.reset();
}

engine::GameObject& ServicesManager::Template() {
    if (engine::GameObject* existing = cachedTemplate.get()) return *existing;
    engine::GameObject& root =
        *engine::GameObject::Create(kTemplateName, engine::World::Current().templates());
    root.AddComponent<ServicesManager>();
    Child(root, "MaxAdsManager").AddComponent<MaxAdsManager>();
    engine::GameObject& helper = Child(root, "LoaderHelper");
    engine::GameObject& panel = BuildLoaderPanel(helper);
    helper.AddComponent<LoaderHelper>()->panel = &panel;
    cachedTemplate = &root;
    return root;
}

void ServicesManager::Initialize() {
    BrannockSDK::Initialize();
    if (ServicesManager* found = engine::FindObjectOfType<ServicesManager>()) {
        singleton = found;
        return;
    }
    engine::GameObject& original = Template();
    engine::GameObject* copy = engine::Instantiate(original);
    if (!copy) {
        engine::Log::Error("ServicesManager: cannot instantiate the services template");
        return;
    }
    // The copy carries exactly the template's name, whatever Instantiate called it.
    copy->name = original.name;
    // The object has to outlive the loading scene, because Loading and LoadRemoteSettings run on
    // it across the switch.
    engine::SceneManager::get().DontDestroyOnLoad(*copy);
}

void ServicesManager::Awake() {
    GameSettings();
    singleton = this;
    StartCoroutine(LoadRemoteSettings());
    // Haptic feedback needs no start-up on this platform (engine::Haptics plays on demand).
    adsManager = gameObject().GetComponentInChildren<MaxAdsManager>(true);
}

void ServicesManager::Start() {
    if (engine::SceneManager::get().GetActiveScene().buildIndex() != kLoadingScene) return;
    engine::Log::Info("Starting the Async Loading");
    loading_->operation = engine::SceneManager::get().LoadSceneAsync(kGameScene);
    // Keeps the finished scene waiting until Loading lets it in.
    if (loading_->operation) loading_->operation->allowSceneActivation = false;
    StartCoroutine(Loading());
}

// Polls the background load once a frame and mirrors it on the bar. It leaves the loop at progress
// 0.9, or as an emergency when at least maxEmergencyTime has passed and progress is still under
// 0.1: after 3 s a load at 0.05 is forced, one at 0.4 goes on waiting. A load that never started
// reads as progress 0 and so takes the emergency way too.
engine::Routine ServicesManager::Loading() {
    engine::Ref<LoadingManager> loadingManager = engine::FindObjectOfType<LoadingManager>();
    bool emergency = false;
    const auto progress = [this] { return loading_->operation ? loading_->operation->progress() : 0.0f; };
    const auto showProgress = [&](float value) {
        // Checked at each call, as the bar may be disabled or destroyed while the load runs.
        if (LoadingManager* bar = loadingManager.get(); bar && bar->isActiveAndEnabled())
            bar->SetProgress(value);
    };
    while (progress() < 0.9f && !emergency) {
        engine::Log::Info("Loading..." + Decimal(progress()));
        showProgress(progress());
        co_await engine::NextFrame{};
        loading_->seconds += engine::Time::deltaTime();
        if (loading_->seconds >= maxEmergencyTime && progress() < 0.1f) emergency = true;
    }
    showProgress(1.0f);
    if (loading_->operation && progress() >= 0.9f) {
        loading_->operation->allowSceneActivation = true;
    } else {
        if (engine::SceneManager::get().LoadScene(kGameScene)) engine::Log::Info("Emergency Loading");
    }
    BrannockSDK::CrossPromo::ShowInterstitial();
}

engine::Routine ServicesManager::LoadRemoteSettings() {
    while (!remoteInfoRetrieved) {
        engine::Log::Info(std::string("Remote settings: connecting to ") + RemoteConfigService::serviceName);
        std::map<std::string, std::string> defaults;
        if (DbManager* db = DbManager::get()) {
            // The database's present values serve as defaults, so a key the remote file lacks is
            // written back with the value it had.
            for (const char* key : kRemoteKeys) defaults[key] = db->GetRemoteSetting(key);
        } else {
            engine::Log::Warning("Remote settings: no database manager; no defaults offered");
        }
        RemoteConfigService::SetDefaults(std::move(defaults));
        engine::Ref<ServicesManager> self = this;
        RemoteConfigService::CheckAndFixDependenciesAsync(
            [self](RemoteConfigService::DependencyStatus status) {
                ServicesManager* services = self.get();
                if (!services) return;
                if (status == RemoteConfigService::DependencyStatus::Available) {
                    services->Fetch();
                } else {
                    engine::Log::Warning(std::string("Could not resolve all ") +
                                         RemoteConfigService::serviceName +
                                         " dependencies: " + RemoteConfigService::StatusName(status));
                }
            });
        // Waits in real time, so a changed time scale does not delay the retry. An attempt still
        // under way is not cancelled, so two can overlap; WaitForFetch sorts that out.
        co_await engine::WaitForSecondsRealtime{kRetrySeconds};
    }
}

void ServicesManager::Fetch() {
    engine::Ref<ServicesManager> self = this;
    RemoteConfigService::FetchAsync(kFetchCacheExpirySeconds,
                                    [self](std::shared_ptr<RemoteConfigService::FetchTask> task) {
                                        if (ServicesManager* services = self.get())
                                            services->StartCoroutine(services->WaitForFetch(std::move(task)));
                                    });
}

engine::Routine ServicesManager::WaitForFetch(std::shared_ptr<RemoteConfigService::FetchTask> task) {
    while (!task->IsCompleted()) co_await engine::WaitForSecondsRealtime{0.1f};
    // An overlapping attempt may have finished first; without this check the settings would be
    // stored and the event raised a second time.
    if (remoteInfoRetrieved) co_return;
    // The result is not needed: after a failed read nothing is activated, and the loop below
    // writes back the values already known, which also ends the retries.
    RemoteConfigService::ActivateFetched();
    const std::vector<std::string> known = RemoteConfigService::Keys();
    DbManager* db = DbManager::get();
    if (!db) engine::Log::Warning("Remote settings: no database manager; fetched values are not stored");
    for (const char* key : kRemoteKeys) {
        // Keys() includes the defaults, so this skips a key only when neither a default nor an
        // active value exists; storing it would put an empty string in the database.
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            engine::Log::Info(std::string("There's no ") + key + " Key in remote config");
            continue;
        }
        if (db) db->SetRemoteSetting(key, RemoteConfigService::GetString(key));
    }
    // Set before the event, so listeners already see the flag as true.
    remoteInfoRetrieved = true;
    engine::Log::Info("Remote settings retrieved");
    onRemoteConfigFetched.Invoke();
}

}  // namespace game
