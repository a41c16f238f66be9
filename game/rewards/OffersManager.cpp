/*
 * Runs a sale in turns: InitSellingSequence opens the panel with the current client's bid,
 * OnNextOfferPress gives that bid up for the next client's, and OnAcceptOfferPress pays and goes
 * to the next level. ShowClient draws each bid into currentOffer, so the amount paid is the one
 * last shown.
 */
#include "game/rewards/OffersManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/level/GameManager.h"
#include "game/rewards/CurrencyManager.h"
#include "framework/AutoLocalizedText.h"

namespace game {
namespace {

constexpr float PANEL_SCALE_SECONDS = 0.15f;
constexpr int32_t OFFER_SPREAD_LOW = -50;  // coins around the estimate, inclusive
constexpr int32_t OFFER_SPREAD_HIGH = 50;  // exclusive

}  // namespace

void OffersManager::InitSellingSequence() {
    if (offerPanel) {
        offerPanel->gameObject().SetActive(true);
        offerPanel->transform().SetLocalScale(engine::Vector3(0));
        engine::TweenScale(offerPanel->transform(), 1.0f, PANEL_SCALE_SECONDS);
    }
    if (estimatedValueLabel)
        estimatedValueLabel->text =
            "$" + std::to_string(estimatedValue) + " - $" + std::to_string(estimatedValue);
    ShowClient();
}

void OffersManager::OnNextOfferPress() {
    // Turns count from 1, so the client numbered maxClients is the last and that bid stays on
    // offer.
    if (currentClientTurn >= maxClients) return;
    currentClientTurn += 1;
    ShowClient();
}

void OffersManager::ShowClient() {
    if (clientNumberLabel)
        AutoLocalizedText::Show(*clientNumberLabel, "OFFER_CLIENT", "Client {0}/{1}",
                                {std::to_string(currentClientTurn), std::to_string(maxClients)});
    // With an estimate of 200 the bids run from 150 to 249.
    currentOffer = estimatedValue + engine::Random::Range(OFFER_SPREAD_LOW, OFFER_SPREAD_HIGH);
    if (offerAmountLabel) offerAmountLabel->text = "$" + std::to_string(currentOffer);
    // The index wraps round the list: with 3 avatars, turns 1, 2 and 3 show entries 1, 2 and 0.
    if (avatarFrame && !avatars.empty())
        avatarFrame->sprite = avatars[static_cast<size_t>(currentClientTurn) % avatars.size()];
    if (nextOfferButton) nextOfferButton->interactable = currentClientTurn < maxClients;
}

void OffersManager::OnAcceptOfferPress() {
    // Paid and left once, however often the control is pressed before the panel is gone.
    if (accepted_) return;
    accepted_ = true;
    // Paid before the closing tween, so the coins don't wait for the panel to finish shrinking.
    if (CurrencyManager* coins = CurrencyManager::get()) coins->AddCoins(currentOffer);
    // Without a panel there is no tween to end, so the level is left at once.
    if (!offerPanel) {
        if (GameManager* manager = GameManager::get()) manager->GoToNextLevel(false);
        return;
    }
    engine::TweenScale(offerPanel->transform(), 0.0f, PANEL_SCALE_SECONDS).OnComplete([] {
        if (GameManager* manager = GameManager::get()) manager->GoToNextLevel(false);
    });
}

}  // namespace game
