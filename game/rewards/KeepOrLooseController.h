#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Connection.h"
#include "engine/core/Event.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Ease.h"
#include "game/level/LevelCollaborators.h"
#include "game/level/RewardCollaborators.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class ShopModule;

// The get-it-or-lose-it panel: each keep-or-lose win fills a bar showing the next weapon of the unlock
// sequence (the database's progression-unlock rows, in order); at 100 % the player takes the weapon for a
// rewarded video or declines it, and either way the sequence moves on.
class KeepOrLooseController : public engine::Behaviour, public LevelUnlockProgress {
public:
    ENGINE_COMPONENT(KeepOrLooseController)

    // Key-value store entries.
    static constexpr const char* CURRENT_COMPLETION = "GetItOrLooseIt_CurrentCompletion";  // 0..99 percent
    static constexpr const char* CURRENT_ITEM = "GetItOrLooseIt_CurrentItem";  // position in the sequence

    engine::Ref<engine::GameObject> progressPanel;
    engine::Ref<engine::GameObject> KeepOrLoosePanel;  // the offer at 100 %
    engine::Ref<engine::GameObject> getItButton;
    engine::Ref<engine::GameObject> noThanksButton;
    engine::Ref<engine::Image> fillImage;  // fill = completion / 100
    engine::Ref<engine::Image> backgroundImage;
    engine::Ref<engine::Image> rewardImage;
    int32_t increasePerLevel = 34;  // percentage points per keep-or-lose win, at least 1
    engine::Ref<engine::Text> completionText;
    float fillingTime = 0.02f;          // seconds per percentage point
    float initialIncreaseDelay = 1.0f;  // seconds before the fill starts
    engine::Ease keepOrLooseAppearingEase = engine::Ease::OutBack;
    engine::Ease buttonAppearingEase = engine::Ease::OutBack;
    float noThanksDelay = 2.0f;  // seconds
    float keepOrLooseApparitionTime = 0.3f;
    float getItApparitionTime = 0.3f;
    float noThanksApparitionTime = 0.3f;
    engine::Ref<engine::GameObject> loaderImage;  // shown while no rewarded video is ready
    engine::Ref<engine::Button> noThanksButtonComponent;
    engine::Ref<RewardScreens> screens;  // the level is left through them
    engine::Ref<ShopModule> weaponShop;  // the weapon row whose buttons the offer names

    void OnEnable() override;

    // LevelUnlockProgress. True when this win brings the bar to 100 % and the offer follows.
    bool ShowRewardProgress() override;
    bool increaseAnimationCompleted() const override { return fillCompleted; }
    bool IsAnimationFinished() const { return fillCompleted; }

    void OnNoThanks();
    void ShowRewardedVideo();
    void RewardCallback(bool success);

    // The item name of the weapon on offer, or empty once the sequence is finished.
    std::string CurrentItemName() const;
    // This win brought the bar to 100 %: the offer is on its way or up, and not yet decided.
    bool OfferComing() const { return offerComing_; }

    // The bar begins to fill for this win.
    engine::Event<> OnFillStarted;

    // A rewarded video was asked for and has not answered yet.
    bool WaitingForVideo() const { return showingRewardedVideo; }

private:
    friend struct ComponentCopies;  // the copies test sets run-time state to see that a copy keeps it

    void LoadState();
    bool SequenceFinished() const;
    // Entries that no weapon button has, or whose weapon is already unlocked, are passed over.
    void SkipUnavailableEntries();
    void ShowCompletion();
    engine::Routine IncreaseProgress();
    engine::Routine IncreaseAndShowKeepOrLooseItAnimation();

    engine::NotCopied<bool> wired_;
    engine::NotCopied<bool> offerComing_;
    engine::NotCopied<bool> decided_;  // taken or declined: a late tap or callback changes nothing
    engine::Connection getItClick_;
    engine::Connection noThanksClick_;

    // Run-time state.
    bool showingRewardedVideo = false;
    int32_t currentCompletion = 0;
    bool fillCompleted = false;         // the fill of this level has finished
    int32_t currentItemIndex = 0;
    bool alreadyInitialized = false;
};

}  // namespace game
