/*
 * Hands a tap to the ChestSystemUltimate above this chest and swaps the closed look for the reward
 * content. ShowReward leaves the button alone, so taps stop only once DisableControl is called.
 */
#include "game/rewards/ChestItemUltimate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/rewards/ChestSystemUltimate.h"

namespace game {

void ChestItemUltimate::Start() {
    if (auto* button = GetComponent<engine::Button>())
        click_ = button->onClick.AddListener([this] { OnChestPress(); });
}

void ChestItemUltimate::OnChestPress() {
    if (auto* room = gameObject().GetComponentInParent<ChestSystemUltimate>()) (void)room->OpenChest(*this);
}

void ChestItemUltimate::ShowReward() {
    // Walks over pointers to the three references, so each may be unset on its own.
    for (const auto* image : {&backgroundBG, &chestImage, &lockImage})
        if (*image) (*image)->SetEnabled(false);
    if (rewardContent) rewardContent->SetActive(true);
}

void ChestItemUltimate::DisableControl() {
    if (auto* button = GetComponent<engine::Button>()) button->interactable = false;
}

engine::Transform& ChestItemUltimate::GetCoinPosition() {
    // A chest without a coin panel sends its coins from its own position.
    return coinsPanel ? coinsPanel->transform() : transform();
}

}  // namespace game
