/*
 * Forwards ad requests to the simulated network and wraps the completions of the show calls so
 * that each runs at most once. Banner state is the one thing kept here: a flag set by the banner's
 * completion, cleared on hiding, and believed only while the network also reports a banner.
 */
#include "services/BrannockSDK/Advertisement.h"

#include <memory>

#include "services/SimulatedAdNetwork.h"

namespace game::BrannockSDK {
namespace {

// Wraps a completion so that a network reporting twice still reaches the caller once.
template <class... Args>
std::function<void(Args...)> Once(std::function<void(Args...)> call) {
    // Copies of the returned lambda share this pointer, so a call through one copy empties it for
    // the others. An empty `call` gives a wrapper that does nothing.
    auto pending = std::make_shared<std::function<void(Args...)>>(std::move(call));
    return [pending](Args... args) {
        if (!*pending) return;
        // Moved out and cleared before the call, so a second report arriving from inside the
        // completion finds nothing to run.
        auto call = std::move(*pending);
        *pending = nullptr;
        call(args...);
    };
}

bool bannerDisplayed = false;

}  // namespace

bool Advertisement::IsInterstitialAvailable() { return SimulatedAdNetwork::IsInterstitialReady(); }

void Advertisement::ShowInterstitial(std::function<void()> onDone) {
    SimulatedAdNetwork::ShowInterstitial(Once(std::move(onDone)));
}

bool Advertisement::IsRewardedVideoAvailable() { return SimulatedAdNetwork::IsRewardedReady(); }

void Advertisement::ShowRewardedVideo(std::function<void(bool)> rewardedFinished) {
    SimulatedAdNetwork::ShowRewarded(Once(std::move(rewardedFinished)));
}

void Advertisement::ShowBanner(std::function<void(bool)> onDone) {
    SimulatedAdNetwork::ShowBanner(Once(std::function<void(bool)>([onDone = std::move(onDone)](bool success) {
        // Updated before `onDone`, so a caller asking BannerDisplayed from there gets the new
        // state.
        bannerDisplayed = success && SimulatedAdNetwork::bannerShowing();
        if (onDone) onDone(success);
    })));
}

void Advertisement::HideBanner() {
    SimulatedAdNetwork::HideBanner();
    bannerDisplayed = false;
}

bool Advertisement::BannerDisplayed() { return bannerDisplayed && SimulatedAdNetwork::bannerShowing(); }

}  // namespace game::BrannockSDK
