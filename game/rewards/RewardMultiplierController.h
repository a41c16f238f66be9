#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Connection.h"
#include "engine/core/Math.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Sprite.h"
#include "game/level/ICoinsButton.h"
#include "game/level/RewardCollaborators.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

// The win panel's multiplier button: the level's reward times its multiplier, paid after a rewarded video.
// It scales and fades in when first shown, beats like a heart to draw the eye, and dresses up for the
// bigger multipliers (×4 the medium look, ×5 and more the large one).
class RewardMultiplierController : public engine::Behaviour, public ICoinsButton {
public:
    ENGINE_COMPONENT(RewardMultiplierController)

    // Wired in the template; any may be absent.
    engine::Ref<engine::Text> multiplierText;      // "x3"
    engine::Ref<engine::Text> multiplierTextGet;   // its caption
    engine::Ref<engine::Text> rewardText;          // "+381"
    engine::Ref<engine::Image> multiplierImage;    // the badge behind the multiplier
    engine::Ref<engine::Image> multiplierShadow;   // the badge's drop shadow
    engine::Ref<engine::Image> loaderIcon;         // shown when no video is ready at the start
    engine::Ref<engine::Image> videoIcon;
    engine::Ref<engine::Image> upMultiplierPanel;  // the button's upper strip
    engine::Ref<engine::GameObject> coins;         // small pile; the large look swaps it for the mountain
    engine::Ref<engine::GameObject> coinsMountain;
    engine::Ref<engine::RectTransform> alternativeTextGetTransform;  // where the caption goes in the large look
    std::string multiplierTextInit;
    int32_t reward = 127;          // coins, replaced from the level when shown
    engine::Ref<engine::Transform> coinPlaceholder;  // where claimed coins start
    engine::Ref<RewardScreens> screens;              // where the claim flies and the level is left
    float apparitionTime = 0.3f;   // seconds of the scale-in and fade-in
    engine::Ease apparitionFunction = engine::Ease::OutBack;
    engine::Ease opacityApparitionFunction = engine::Ease::OutQuad;
    float heartBeatPeriod = 2;        // seconds from one beat to the next, > 0
    float maxHeartBeatSize = 1;       // uniform scale at the beat's peaks
    float middleHeartBeatSize = 0.8f; // uniform scale at the beat's dip
    float heartBeatPartDuration = 0.2f;  // seconds of each of the beat's four steps
    engine::Ease heartPartEase = engine::Ease::OutSine;
    engine::Color middleMultiplierColor{0.98f, 0.55f, 0.12f, 1};
    engine::Color middleMutliplierShadowColor{0.7f, 0.3f, 0.05f, 1};
    engine::Ref<engine::RectTransform> targetTextTransform;  // where the multiplier goes in the large look
    engine::SpritePtr multiplySprite;
    engine::Ref<engine::GameObject> shynny;  // the large look's shine
    engine::Color colorDetails{0.55f, 0.2f, 0.85f, 1};
    engine::Color largMultiplierVideoSpriteColor{1, 0.85f, 0.2f, 1};
    engine::Ref<engine::RectTransform> rewardTextNewTransform;  // where the amount goes in the large look

    void OnEnable() override;

    void ShowRewardButton();
    // Bound to every clickable control of the button: a rewarded video, whose reward pays the claim.
    void ShowRewardedVideo();
    void RewardCallback(bool success);

    // ICoinsButton.
    engine::Transform& GetCoinPosition() override;
    int32_t GetCurrency() override;
    void DisableButton() override;

    // A rewarded video was asked for and has not answered yet.
    bool WaitingForVideo() const { return showingRewardedVideo; }

private:
    friend struct ComponentCopies;  // the copies test sets run-time state to see that a copy keeps it

    void MediumLook();
    void LargeLook();
    void FadeAndScaleIn();
    engine::Routine HeartBeat();

    engine::NotCopied<bool, true> firstActivation_;
    engine::NotCopied<std::vector<engine::Connection>> clicks_;

    // Run-time state.
    bool showingRewardedVideo = false;
    int32_t rewardMultiplier = 3;  // replaced from the level when shown
};

}  // namespace game
