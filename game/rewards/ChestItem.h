#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Connection.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class ParticleSystem;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

// A chest of the basic chest room: the first one tapped is free, the others open for a video.
class ChestItem : public engine::Behaviour {
public:
    ENGINE_COMPONENT(ChestItem)

    engine::Ref<engine::Image> backgroundBG;
    engine::Ref<engine::GameObject> rewardContent;
    engine::Ref<engine::GameObject> coinsPanel;
    engine::Ref<engine::Text> coinsAmountText;
    engine::Ref<engine::GameObject> skinPanel;
    engine::Ref<engine::Image> skinIcon;
    engine::Ref<engine::ParticleSystem> coinExplosion;
    engine::Ref<engine::Animator> chestAnimator;  // its bool "openchest" opens the lid, where there is one
    engine::Ref<engine::GameObject> videoButton;  // opens this chest for a video
    bool alreadyOpened = false;
    // The part that shakes: a layout may place the chest itself.
    engine::Ref<engine::RectTransform> shakeRoot;

    void Start() override;

    // Bound to the chest's own control.
    void OnChestPress();
    // Bound to the chest's video control: asks the room for a video that opens this chest.
    void OnVideoButtonPress();
    void ActivateVideoButton();
    void DoOpenAnimation();
    // The reward content replaces the closed chest; the video control goes and taps are no longer taken.
    void ActivateReward();
    void ShowCoinsReward(int32_t reward);
    void ShowSkinReward(const engine::SpritePtr& icon);
    void ShowColorReward(const engine::SpritePtr& icon, engine::Color colour);

private:
    engine::Connection click_;
};

}  // namespace game
