#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Connection.h"
#include "engine/core/Ref.h"
#include "game/level/ICoinsButton.h"

namespace engine {
class GameObject;
class Image;
class ParticleSystem;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace game {

// One chest of the large chest room: closed until a key opens it, then showing what it held. A coin prize
// pays through the effects manager's coin claim, its coins leaving from the coin panel.
class ChestItemUltimate : public engine::Behaviour, public ICoinsButton {
public:
    ENGINE_COMPONENT(ChestItemUltimate)

    engine::Ref<engine::Image> backgroundBG;  // the closed chest
    engine::Ref<engine::Image> chestImage;
    engine::Ref<engine::Image> lockImage;
    engine::Ref<engine::GameObject> rewardContent;  // shown once open
    engine::Ref<engine::GameObject> coinsPanel;
    engine::Ref<engine::Text> coinsAmountText;
    engine::Ref<engine::GameObject> skinPanel;
    engine::Ref<engine::Image> skinIcon;
    engine::Ref<engine::ParticleSystem> coinExplosion;
    bool chestOpened = false;
    engine::Ref<engine::Image> colorPanelPreview;  // a colour prize's paint
    int32_t buttonCurrency = 0;                    // the coins it pays
    // The part that shakes: the grid places the chest itself.
    engine::Ref<engine::RectTransform> shakeRoot;

    void Start() override;

    // Bound to the chest's own control: asks the room it belongs to.
    void OnChestPress();
    // The closed chest gives way to its reward content.
    void ShowReward();
    // Its control no longer takes taps.
    void DisableControl();

    void SetCurrency(int32_t totalCurrency) { buttonCurrency = totalCurrency; }
    engine::Transform& GetCoinPosition() override;
    int32_t GetCurrency() override { return buttonCurrency; }
    void DisableButton() override {}

private:
    engine::Connection click_;
};

}  // namespace game
