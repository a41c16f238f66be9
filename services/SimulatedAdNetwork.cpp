/*
 * Simulates an ad network by drawing banners, interstitials and rewarded videos as UI canvases. A
 * full-screen show call checks readiness, counts the ad and hands a Fullscreen record to the
 * current world's AdNetworkSystem, which holds one at a time. From then on Run does the work each
 * frame: it opens the screen after a delay, counts down, decides when to close and has the
 * record's callback called. The close button only sets a flag for Run to read. Mode, interactivity
 * and counts are process-wide and outlive a world, and Initialize must come before an ad can show.
 */
#include "services/SimulatedAdNetwork.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "framework/AutoLocalizedText.h"
#include "services/MainThreadDispatcher.h"

namespace game {
namespace {

constexpr int kAdSortingOrder = 1000;  // above every game canvas and the loader overlay

// The counts go up when a show call is accepted, not when the ad appears or ends.
struct Settings {
    SimulatedAdNetwork::Mode mode = SimulatedAdNetwork::Mode::Watch;
    bool interactive = false;
    bool initialized = false;
    bool ageRestricted = false;
    SimulatedAdNetwork::Counts counts;
};

Settings& TheSettings() {
    static Settings settings;
    return settings;
}

engine::GameObject& UiChild(engine::GameObject& parent, const char* name, engine::Vector2 anchorMin,
                            engine::Vector2 anchorMax, engine::Vector2 position, engine::Vector2 size) {
    engine::GameObject& object = *engine::GameObject::Create(name, *parent.scene());
    object.transform().SetParent(&parent.transform(), false);
    auto* rect = object.AddComponent<engine::RectTransform>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->pivot = {0.5f, 0.5f};
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return object;
}

// `text` is the English text, shown where the player's language has no translation of `key`.
engine::Text& Label(engine::GameObject& parent, const char* name, const char* key, const std::string& text,
                    float size, engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 box) {
    engine::GameObject& object = UiChild(parent, name, anchor, anchor, position, box);
    auto* label = object.AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = size;
    label->bold = true;
    label->color = engine::Color::White();
    if (key) object.AddComponent<AutoLocalizedText>()->SetLocalizedKey(key);
    return *label;
}

// The countdown line: the English text first, so an untranslated key still shows the current number.
void ShowCountdown(engine::Text& text, const char* key, const std::string& english,
                   std::vector<std::string> args = {}) {
    text.text = english;
    if (auto* localized = text.GetComponent<AutoLocalizedText>()) {
        localized->args = std::move(args);
        localized->SetLocalizedKey(key);
    }
}

engine::GameObject& AdCanvas(const char* name, int order) {
    // In the kept scene an ad survives a scene load that happens while it is up.
    engine::Scene& kept = engine::SceneManager::get().dontDestroyOnLoadScene();
    engine::GameObject& root = *engine::GameObject::Create(name, kept);
    root.AddComponent<engine::RectTransform>()->Stretch();
    root.AddComponent<engine::Canvas>()->sortingOrder = order;
    return root;
}

// The ad network's state in one world: the banner strip and the full-screen ad on screen.
class AdNetworkSystem final : public engine::WorldSystem {
public:
    static std::vector<engine::FrameStage> Stages() { return {engine::FrameStage::Input}; }

    // One full-screen ad from request to close. `rewarded` selects the callback: onFinished for a
    // rewarded video, onClosed for an interstitial.
    struct Fullscreen {
        bool rewarded = false;
        double requestedAt = 0;  // seconds of real time: the show call
        bool onScreen = false;
        double openedAt = 0;  // seconds of real time: the ad screen appeared
        std::function<void()> onClosed;
        std::function<void(bool)> onFinished;
        engine::Ref<engine::GameObject> root;
        engine::Ref<engine::Text> countdown;
        engine::Ref<engine::GameObject> closeControl;
        engine::Connection closeClicked;
        // The computed value is never negative, so -1 makes the first frame write the text.
        int shownSecondsLeft = -1;
    };

    engine::Ref<engine::GameObject> banner;
    bool bannerOn = false;
    std::optional<Fullscreen> fullscreen;
    bool closePressed = false;

    // The ad screen appears `openSeconds` later; until then the caller's loader overlay covers the screen.
    void Open(Fullscreen ad) {
        ad.requestedAt = engine::Time::realtimeSinceStartup();
        fullscreen = std::move(ad);
        // Drops a press left from before this ad.
        closePressed = false;
    }

    void Run(engine::FrameStage, float) override {
        if (!fullscreen) return;
        Fullscreen& ad = *fullscreen;
        const double now = engine::Time::realtimeSinceStartup();
        if (!ad.onScreen) {
            // A press before the screen exists must not close the ad on its first frame.
            closePressed = false;
            if (now - ad.requestedAt < SimulatedAdNetwork::openSeconds) return;
            ad.onScreen = true;
            ad.openedAt = now;
            BuildScreen(ad);
        }
        const float length =
            ad.rewarded ? SimulatedAdNetwork::rewardedSeconds : SimulatedAdNetwork::interstitialSeconds;
        const double elapsed = now - ad.openedAt;
        const bool finished = elapsed >= length;
        // Rounded up so that 0 stands for finished alone: 1.8 s left shows 2, and 0.1 s left shows
        // 1.
        const int left = finished ? 0 : std::max(1, static_cast<int>(std::ceil(length - elapsed)));
        // Rewrites the text only when the whole second changes, not every frame.
        if (engine::Text* text = ad.countdown.get(); text && left != ad.shownSecondsLeft) {
            ad.shownSecondsLeft = left;
            const std::string n = std::to_string(left);
            if (!finished)
                ShowCountdown(*text, ad.rewarded ? "AD_REWARD_IN" : "AD_CLOSE_IN",
                              (ad.rewarded ? "Reward in " : "Close in ") + n, {n});
            else if (ad.rewarded)
                ShowCountdown(*text, "AD_REWARD_EARNED", "Reward earned");
            else
                ShowCountdown(*text, "", "");
        }
        if (engine::GameObject* close = ad.closeControl.get())
            close->SetActive(ad.rewarded || finished);  // a video can always be left, forfeiting the reward

        bool close = false;
        // An interactive ad waits for a press, even after it has finished. Otherwise it closes by
        // itself, in Skip mode after skipSeconds and in the other modes at the end. A rewarded
        // video skipped before its end reports false.
        if (SimulatedAdNetwork::interactive()) {
            close = closePressed && (ad.rewarded || finished);
        } else {
            const auto mode = SimulatedAdNetwork::mode();
            close = mode == SimulatedAdNetwork::Mode::Skip ? elapsed >= SimulatedAdNetwork::skipSeconds
                                                           : finished;
        }
        // A press counts for one frame only, so one made during an interstitial's countdown does
        // not close it later.
        closePressed = false;
        // Has to come last: Close empties `fullscreen`, and `ad` refers into it.
        if (close) Close(finished);
    }

    // Needs an ad in `fullscreen`. The record is moved out and the slot emptied before the
    // callback runs, so the callback already finds showingFullscreen() false and may start the
    // next ad; that Open would otherwise overwrite the record whose callback is running.
    void Close(bool finished) {
        Fullscreen ad = std::move(*fullscreen);
        fullscreen.reset();
        if (engine::GameObject* root = ad.root.get()) engine::Destroy(root);
        if (ad.rewarded) {
            if (ad.onFinished) ad.onFinished(finished);
        } else if (ad.onClosed) {
            ad.onClosed();
        }
    }

    void ShowBannerStrip() {
        bannerOn = true;
        if (banner) return;
        engine::GameObject& root = AdCanvas("AdBanner", kAdSortingOrder);
        // Full width along the bottom edge: a height of 160 centred at 80 covers 0 to 160.
        engine::GameObject& strip = UiChild(root, "BannerStrip", {0, 0}, {1, 0}, {0, 80}, {0, 160});
        auto* image = strip.AddComponent<engine::Image>();
        image->color = {0.12f, 0.12f, 0.16f, 0.95f};
        Label(strip, "BannerText", "AD_BANNER", "AD  ·  Your banner here", 44, {0.5f, 0.5f}, {0, 0},
              {1000, 120});
        banner = &root;
    }

    void HideBannerStrip() {
        bannerOn = false;
        if (engine::GameObject* root = banner.get()) engine::Destroy(root);
        // Cleared at once, so the next show builds a new strip instead of keeping the one given to
        // Destroy.
        banner = nullptr;
    }

private:
    void BuildScreen(Fullscreen& ad) {
        // One above the banner's order, 1001 against 1000, so the ad covers the strip.
        engine::GameObject& root =
            AdCanvas(ad.rewarded ? "AdRewardedVideo" : "AdInterstitial", kAdSortingOrder + 1);
        engine::GameObject& backdrop = UiChild(root, "Backdrop", {0, 0}, {1, 1}, {0, 0}, {0, 0});
        auto* image = backdrop.AddComponent<engine::Image>();  // catches every tap under the ad
        image->color =
            ad.rewarded ? engine::Color{0.10f, 0.22f, 0.42f, 1} : engine::Color{0.35f, 0.12f, 0.40f, 1};
        Label(backdrop, "Title", ad.rewarded ? "AD_REWARDED_VIDEO" : "AD_INTERSTITIAL",
              ad.rewarded ? "REWARDED VIDEO" : "ADVERTISEMENT", 80, {0.5f, 0.5f}, {0, 200}, {1000, 120});
        Label(backdrop, "Subtitle", "AD_SIMULATED", "Simulated ad network", 44, {0.5f, 0.5f}, {0, 80},
              {1000, 80});
        ad.countdown = &Label(backdrop, "Countdown", nullptr, "", 64, {0.5f, 0.5f}, {0, -120}, {1000, 100});
        // ShowCountdown changes the key as the ad runs and needs this component to do so; Label
        // added none because its key was null.
        ad.countdown->gameObject().AddComponent<AutoLocalizedText>();
        engine::GameObject& close = UiChild(backdrop, "Close", {1, 1}, {1, 1}, {-100, -140}, {140, 140});
        auto* closeImage = close.AddComponent<engine::Image>();
        closeImage->sprite = engine::Sprite::Get("Cross");
        closeImage->color = engine::Color::White();
        ad.closeClicked = close.AddComponent<engine::Button>()->onClick.AddListener(
            [] { SimulatedAdNetwork::PressClose(); });
        close.SetActive(ad.rewarded);
        ad.closeControl = &close;
        ad.root = &root;
    }
};

AdNetworkSystem* System() {
    return engine::World::HasCurrent() ? &engine::World::Current().GetSystem<AdNetworkSystem>() : nullptr;
}

}  // namespace

// Matches exact lower-case names; an unknown one, such as "Watch", returns false and leaves the
// mode as it was.
bool SimulatedAdNetwork::SetMode(std::string_view mode) {
    if (mode == "watch")
        SetMode(Mode::Watch);
    else if (mode == "skip")
        SetMode(Mode::Skip);
    else if (mode == "none")
        SetMode(Mode::None);
    else
        return false;
    return true;
}

void SimulatedAdNetwork::SetMode(Mode mode) { TheSettings().mode = mode; }
SimulatedAdNetwork::Mode SimulatedAdNetwork::mode() { return TheSettings().mode; }
void SimulatedAdNetwork::SetInteractive(bool interactive) { TheSettings().interactive = interactive; }
bool SimulatedAdNetwork::interactive() { return TheSettings().interactive; }
void SimulatedAdNetwork::Initialize() { TheSettings().initialized = true; }
bool SimulatedAdNetwork::IsInitialized() { return TheSettings().initialized; }
void SimulatedAdNetwork::SetIsAgeRestrictedUser(bool restricted) { TheSettings().ageRestricted = restricted; }
bool SimulatedAdNetwork::isAgeRestrictedUser() { return TheSettings().ageRestricted; }
const SimulatedAdNetwork::Counts& SimulatedAdNetwork::shown() { return TheSettings().counts; }

bool SimulatedAdNetwork::showingFullscreen() {
    AdNetworkSystem* system = System();
    return system && system->fullscreen.has_value();
}

bool SimulatedAdNetwork::IsInterstitialReady() {
    // The slot is taken from Open on, so a second ad is refused even during the delay before the
    // first one appears.
    return IsInitialized() && mode() != Mode::None && System() && !showingFullscreen();
}

bool SimulatedAdNetwork::IsRewardedReady() { return IsInterstitialReady(); }

void SimulatedAdNetwork::ShowInterstitial(std::function<void()> onClosed) {
    if (!IsInterstitialReady()) {
        engine::Log::Warning("Ad network: interstitial failed to display");
        // A failed show still posts the callback, so a caller waiting for the ad to close can go
        // on.
        MainThreadDispatcher::Post(std::move(onClosed));
        return;
    }
    ++TheSettings().counts.interstitials;
    AdNetworkSystem::Fullscreen ad;
    ad.onClosed = std::move(onClosed);
    System()->Open(std::move(ad));
}

void SimulatedAdNetwork::ShowRewarded(std::function<void(bool)> onFinished) {
    if (!IsRewardedReady()) {
        engine::Log::Warning("Ad network: rewarded video failed to display");
        MainThreadDispatcher::Post([onFinished = std::move(onFinished)] {
            if (onFinished) onFinished(false);
        });
        return;
    }
    ++TheSettings().counts.rewarded;
    AdNetworkSystem::Fullscreen ad;
    ad.rewarded = true;
    ad.onFinished = std::move(onFinished);
    System()->Open(std::move(ad));
}

void SimulatedAdNetwork::ShowBanner(std::function<void(bool)> onDone) {
    // Unlike the other two kinds, a banner may be turned on while a full-screen ad is up.
    const bool ok = IsInitialized() && mode() != Mode::None && System();
    if (ok) {
        ++TheSettings().counts.banners;
        System()->ShowBannerStrip();
    }
    MainThreadDispatcher::Post([ok, onDone = std::move(onDone)] {
        if (onDone) onDone(ok);
    });
}

void SimulatedAdNetwork::HideBanner() {
    if (AdNetworkSystem* system = System()) system->HideBannerStrip();
}

bool SimulatedAdNetwork::bannerShowing() {
    AdNetworkSystem* system = System();
    return system && system->bannerOn;
}

void SimulatedAdNetwork::PressClose() {
    // With no ad up the flag stays set, and Open clears it before the next one.
    if (AdNetworkSystem* system = System()) system->closePressed = true;
}

// Clears settings and counts only; an ad or banner on screen stays with its world's system.
// Initialize is needed again before further ads.
void SimulatedAdNetwork::Reset() { TheSettings() = Settings{}; }

}  // namespace game
