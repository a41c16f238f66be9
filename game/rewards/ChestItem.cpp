/*
 * Passes a chest's taps to the ChestSystem above it in the hierarchy and displays the outcome. The
 * chest does not decide whether it may open: without such a parent, a tap has no effect.
 * ActivateReward uncovers the content, while the coin and skin methods each switch their own panel
 * on and the other off.
 */
#include "game/rewards/ChestItem.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/rewards/ChestSystem.h"

namespace game {

void ChestItem::Start() {
    if (auto* button = GetComponent<engine::Button>())
        click_ = button->onClick.AddListener([this] { OnChestPress(); });
}

void ChestItem::OnChestPress() {
    if (auto* room = gameObject().GetComponentInParent<ChestSystem>()) (void)room->OpenChest(*this);
}

void ChestItem::OnVideoButtonPress() {
    if (auto* room = gameObject().GetComponentInParent<ChestSystem>()) room->ForceOpenChestByVideo(*this);
}

void ChestItem::ActivateVideoButton() {
    // An opened chest must not offer a video again, even if the whole room is told to show its
    // video controls.
    if (videoButton && !alreadyOpened) videoButton->SetActive(true);
}

void ChestItem::DoOpenAnimation() {
    if (chestAnimator) chestAnimator->SetBool("openchest", true);
}

void ChestItem::ActivateReward() {
    if (backgroundBG) backgroundBG->SetEnabled(false);
    if (rewardContent) rewardContent->SetActive(true);
    if (videoButton) videoButton->SetActive(false);
    alreadyOpened = true;
    if (auto* button = GetComponent<engine::Button>()) button->interactable = false;
}

void ChestItem::ShowCoinsReward(int32_t reward) {
    if (skinPanel) skinPanel->SetActive(false);
    if (coinsPanel) coinsPanel->SetActive(true);
    if (coinsAmountText) coinsAmountText->text = std::to_string(reward);
    if (coinExplosion) coinExplosion->Play();
}

void ChestItem::ShowSkinReward(const engine::SpritePtr& icon) {
    if (coinsPanel) coinsPanel->SetActive(false);
    if (skinPanel) skinPanel->SetActive(true);
    if (skinIcon) {
        skinIcon->sprite = icon;
        // Clears a tint left by an earlier colour prize, which would otherwise stain the skin's
        // icon.
        skinIcon->color = engine::Color::White();
    }
}

void ChestItem::ShowColorReward(const engine::SpritePtr& icon, engine::Color colour) {
    // Has to come first: it resets the icon to white, and would wipe out the paint colour if
    // called afterwards.
    ShowSkinReward(icon);
    if (skinIcon) skinIcon->color = colour;
}

}  // namespace game
