#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Connection.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Ref.h"
#include "game/level/ICoinsButton.h"
#include "game/level/RewardCollaborators.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

// The win panel's plain reward button (the no-thanks choice): the level's reward without a video. It
// fades in and becomes pressable only after `delay`, so the multiplied offer is seen first.
class NoThanksController : public engine::Behaviour, public ICoinsButton {
public:
    ENGINE_COMPONENT(NoThanksController)

    engine::Ref<engine::Text> moneyText;  // "+127"
    int32_t totalMoney = 0;               // coins paid, from the level when shown
    float fadeTime = 0.4f;                // seconds of the fade-in, >= 0
    float delay = 3;                      // seconds before it fades in and can be pressed, >= 0
    engine::Ref<engine::Transform> coinPlaceholder;  // where claimed coins start
    engine::Ref<engine::Button> button;              // its clickable control
    engine::Ref<RewardScreens> screens;              // where the claim flies and the level is left

    void OnEnable() override;
    void ShowButton();
    // Pressable from now on, unless a claim already disabled it.
    void EnableClick();

    // ICoinsButton.
    engine::Transform& GetCoinPosition() override;
    int32_t GetCurrency() override { return totalMoney; }
    void DisableButton() override;

private:
    engine::Routine EnableAfterDelay();

    engine::NotCopied<bool, true> firstActivation_;
    engine::NotCopied<bool> disabled_;
    engine::Connection click_;
};

}  // namespace game
