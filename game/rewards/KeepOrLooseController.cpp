/*
 * Fills a percentage bar after a win and, when it reaches 100, offers the next locked weapon of
 * the sequence. LoadState restores the bar and position once, from whichever of OnEnable and
 * ShowRewardProgress comes first. ShowRewardProgress then starts a coroutine that fills the bar
 * and, on the filling win, brings up the offer. RewardCallback and OnNoThanks are the two ways to
 * settle it; decided_ lets just one of them count, and each saves the next position before leaving
 * the level.
 */
#include "game/rewards/KeepOrLooseController.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/Wiring.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/AutoLocalizedText.h"
#include "framework/DbManager.h"
#include "game/rewards/RewardedOffer.h"
#include "game/rewards/ShopButton.h"
#include "game/rewards/ShopModule.h"
#include "game/rewards/WeaponButton.h"
#include "services/BrannockSDK/Analytics.h"
#include "services/MaxAdsManager.h"

namespace game {
namespace {

using engine::PlayerPrefs;

constexpr float OFFER_DELAY_SECONDS = 1.0f;  // after the fill reached 100 %

// Points into the database manager's own list, or is null when there is no manager;
// CurrentItemName then treats the sequence as finished.
std::vector<ProgressionUnlock>* Sequence() {
    DbManager* db = DbManager::get();
    return db ? &db->progressionUnlocks() : nullptr;
}

void Show(const engine::Ref<engine::GameObject>& object, bool show) {
    if (object) object->SetActive(show);
}

}  // namespace

std::string KeepOrLooseController::CurrentItemName() const {
    const std::vector<ProgressionUnlock>* sequence = Sequence();
    // Past the last row the name is empty, and that is how the rest of the class recognises the
    // end. A row with an empty name therefore ends the sequence as well.
    if (!sequence || currentItemIndex < 0 || currentItemIndex >= static_cast<int32_t>(sequence->size()))
        return {};
    return (*sequence)[static_cast<size_t>(currentItemIndex)].itemName;
}

bool KeepOrLooseController::SequenceFinished() const { return CurrentItemName().empty(); }

void KeepOrLooseController::SkipUnavailableEntries() {
    const int32_t first = currentItemIndex;
    // Stops at the first entry that has a button and is still locked. Each other entry moves the
    // index on, so the loop ends at the latest when the names run out.
    while (!SequenceFinished()) {
        const std::string name = CurrentItemName();
        if (rewarded_offer::FindWeaponButton(weaponShop.get(), name, "Unlock sequence entry " + std::to_string(currentItemIndex))) {
            if (!ShopButton::IsUnlockedInStore(name)) break;
            engine::Log::Info("Unlock sequence: " + name + " is already unlocked; the next weapon is offered");
        }
        ++currentItemIndex;
    }
    // Saved only when something was skipped, so that the next launch starts from the entry found
    // here.
    if (currentItemIndex != first) PlayerPrefs::SetInt(CURRENT_ITEM, currentItemIndex);
}

void KeepOrLooseController::LoadState() {
    if (alreadyInitialized) return;
    alreadyInitialized = true;
    // A step of 0 or less would leave the bar standing still for good.
    increasePerLevel = std::max(1, increasePerLevel);
    // A damaged store must neither overfill the bar nor point before the sequence.
    currentCompletion = std::clamp(PlayerPrefs::GetInt(CURRENT_COMPLETION, 0), 0, 99);
    currentItemIndex = std::max(0, PlayerPrefs::GetInt(CURRENT_ITEM, 0));
    SkipUnavailableEntries();
    if (fillImage) fillImage->SetFillAmount(static_cast<float>(currentCompletion) / 100.0f);
    // Both panels are hidden before the early return, so a finished sequence leaves neither on
    // screen.
    Show(progressPanel, false);
    Show(KeepOrLoosePanel, false);
    if (SequenceFinished()) return;
    if (WeaponButton* weapon = rewarded_offer::FindWeaponButton(weaponShop.get(), CurrentItemName(), "Unlock sequence")) {
        // The same icon goes to the fill, its background and the offer, so the bar reveals the
        // very weapon that will be offered.
        const engine::SpritePtr icon = weapon->GetIcon();
        for (engine::Image* image : {fillImage.get(), backgroundImage.get(), rewardImage.get()})
            if (image) image->sprite = icon;
    }
    ShowCompletion();
}

void KeepOrLooseController::ShowCompletion() {
    if (fillImage) fillImage->SetFillAmount(static_cast<float>(currentCompletion) / 100.0f);
    if (completionText)
        AutoLocalizedText::Show(*completionText, "COMPLETION", "{0}%", {std::to_string(currentCompletion)});
}

void KeepOrLooseController::OnEnable() {
    // The object may be enabled again later; a second pass would add the click listeners twice.
    if (wired_) return;
    wired_ = true;
    LoadState();
    if (SequenceFinished()) return;
    Show(KeepOrLoosePanel, false);
    if (noThanksButton) {
        if (!noThanksButtonComponent) noThanksButtonComponent = noThanksButton->GetComponent<engine::Button>();
        if (noThanksButtonComponent) {
            noThanksClick_ = noThanksButtonComponent->onClick.AddListener([this] { OnNoThanks(); });
            // Declining stays impossible until the button begins to fade in, late in the offer
            // animation.
            noThanksButtonComponent->interactable = false;
        }
    }
    if (getItButton)
        if (auto* button = getItButton->GetComponent<engine::Button>())
            getItClick_ = button->onClick.AddListener([this] { ShowRewardedVideo(); });
    MaxAdsManager* ads = rewarded_offer::Ads();
    Show(loaderImage, !ads || !ads->IsRewardedReady());
}

bool KeepOrLooseController::ShowRewardProgress() {
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
    LoadState();
    if (SequenceFinished()) {
        // With nothing left to fill, the animation is reported as done at once, so a caller
        // waiting for it isn't held up.
        fillCompleted = true;
        return false;
    }
    fillCompleted = false;
    // Foretells the fill's result, because the caller needs the answer before the animation runs.
    // At 34 points a win, the bar goes 0, 34, 68, and the third win reaches 102, which brings the
    // offer.
    if (currentCompletion + increasePerLevel >= 100) {
        offerComing_ = true;
        StartCoroutine(IncreaseAndShowKeepOrLooseItAnimation());
        return true;
    }
    StartCoroutine(IncreaseProgress());
    return false;
}

engine::Routine KeepOrLooseController::IncreaseProgress() {
    Show(progressPanel, true);
    co_await engine::WaitForSeconds{initialIncreaseDelay};
    fillCompleted = false;
    OnFillStarted.Invoke();
    // Capped at 100: from 68 with a step of 34 the fill makes 32 single-point steps, not 34.
    const int32_t target = std::clamp(currentCompletion + increasePerLevel, 0, 100);
    while (currentCompletion < target) {
        co_await engine::WaitForSeconds{fillingTime};
        currentCompletion += 1;
        ShowCompletion();
    }
    fillCompleted = true;
    // The reset is stored but not drawn, so the bar keeps showing 100% under the offer while the
    // next weapon starts from 0.
    if (currentCompletion >= 100) currentCompletion = 0;
    PlayerPrefs::SetInt(CURRENT_COMPLETION, currentCompletion);
}

engine::Routine KeepOrLooseController::IncreaseAndShowKeepOrLooseItAnimation() {
    // The whole fill must finish first, including its save, before the offer is allowed to appear.
    co_await IncreaseProgress();
    co_await engine::WaitForSeconds{OFFER_DELAY_SECONDS};
    if (KeepOrLoosePanel) {
        KeepOrLoosePanel->SetActive(true);
        KeepOrLoosePanel->transform().SetLocalScale(engine::Vector3(0));
        engine::TweenScale(KeepOrLoosePanel->transform(), 1.0f, keepOrLooseApparitionTime)
            .SetEase(keepOrLooseAppearingEase);
    }
    if (getItButton) {
        getItButton->transform().SetLocalScale(engine::Vector3(0));
        // The delay equals the panel's own growth time, so the button starts to grow as the panel
        // reaches full size.
        engine::TweenScale(getItButton->transform(), 1.0f, getItApparitionTime)
            .SetEase(buttonAppearingEase)
            .SetDelay(keepOrLooseApparitionTime);
    }
    if (!noThanksButton) co_return;
    engine::Ref<engine::Button> decline = noThanksButtonComponent;
    bool first = true;
    for (engine::Graphic* graphic : noThanksButton->GetComponentsInChildren<engine::Graphic>(true)) {
        // Each graphic fades back to the alpha it had, so one set at 0.5 ends at 0.5 and not fully
        // opaque.
        const float alpha = graphic->color.a;
        graphic->color.a = 0;
        engine::Tween fade = engine::TweenFade(*graphic, alpha, noThanksApparitionTime).SetDelay(noThanksDelay);
        // One graphic's fade is enough to open the button for taps, as all of them start after the
        // same delay.
        if (first)
            fade.OnStart([decline] {
                if (decline) decline->interactable = true;
            });
        first = false;
    }
}

void KeepOrLooseController::ShowRewardedVideo() {
    if (showingRewardedVideo || decided_) return;
    MaxAdsManager* ads = rewarded_offer::Ads();
    // A request no video can answer never calls back: nothing is asked, so the next tap may try again.
    if (!ads || !ads->IsRewardedReady()) {
        Show(loaderImage, true);
        return;
    }
    Show(loaderImage, false);
    // Raised before the request, so an answer that arrives at once can still clear it.
    showingRewardedVideo = true;
    // The answer may come after this object is gone; the reference is tested before it is used.
    engine::Ref<KeepOrLooseController> self = this;
    ads->ShowRewarded(
        [self](bool success) {
            if (self) self->RewardCallback(success);
        },
        true);
}

void KeepOrLooseController::RewardCallback(bool success) {
    // Cleared on failure too, so the player can ask for another video. A success that arrives
    // after the offer was declined is dropped by the next line.
    showingRewardedVideo = false;
    if (!success || decided_) return;
    const std::string itemName = CurrentItemName();
    if (itemName.empty()) return;
    decided_ = true;
    offerComing_ = false;
    // The unlock is written under the name fetched above; once the index moves on, CurrentItemName
    // would give the next weapon.
    PlayerPrefs::SetInt(ShopButton::IS_ITEM_LOCKED + itemName, 0);
    rewarded_offer::SetClickable(gameObject(), false);
    currentItemIndex += 1;
    PlayerPrefs::SetInt(CURRENT_ITEM, currentItemIndex);
    BrannockSDK::Analytics::CustomEvent("GetLoseClaimed:" + itemName, 0);
    if (engine::Wired(*this, "screens", screens)) screens->OnNextGameBypassInterstitial();
}

void KeepOrLooseController::OnNoThanks() {
    const std::string itemName = CurrentItemName();
    if (decided_ || itemName.empty()) return;
    decided_ = true;
    offerComing_ = false;
    // The lock entry is left as it is: the weapon stays locked and is only marked as passed, while
    // the sequence moves on without it.
    PlayerPrefs::SetString(ShopButton::PASSED_ITEM + itemName, "Yes");
    rewarded_offer::SetClickable(gameObject(), false);
    currentItemIndex += 1;
    PlayerPrefs::SetInt(CURRENT_ITEM, currentItemIndex);
    if (engine::Wired(*this, "screens", screens)) screens->OnNextGame();
}

}  // namespace game
