/*
 * Walks one sale through its clients and checks that the offers end with the last client and that
 * accepting pays once. The manager's labels, button and panel are wired by hand before
 * InitSellingSequence fills them; OnNextOfferPress then brings new offers, and OnAcceptOfferPress
 * pays the current one into the currency manager.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/rewards/CurrencyManager.h"
#include "game/rewards/OffersManager.h"
#include "support/TestWorld.h"

namespace {

engine::Text* Label(const char* name) { return engine::GameObject::Create(name)->AddComponent<engine::Text>(); }

TEST(OffersManager, ClientsStopAtTheLastAndAnAcceptedOfferIsPaidOnce) {
    TestWorld test;
    // Marks the starting coins as granted, so the final balance consists of the accepted offer
    // alone.
    engine::PlayerPrefs::SetInt(game::CurrencyManager::INITIAL_CURRENCY_ADDED, 1);
    auto& coins = *engine::GameObject::Create("CurrencyManager")->AddComponent<game::CurrencyManager>();
    auto& offers = *engine::GameObject::Create("Offers")->AddComponent<game::OffersManager>();
    offers.clientNumberLabel = Label("Client");
    offers.offerAmountLabel = Label("Offer");
    offers.estimatedValueLabel = Label("Estimate");
    offers.nextOfferButton = engine::GameObject::Create("Next")->AddComponent<engine::Button>();
    offers.offerPanel = engine::GameObject::Create("Panel")->AddComponent<engine::RectTransform>();

    offers.InitSellingSequence();
    EXPECT_EQ(offers.estimatedValueLabel->text, "$200 - $200");
    EXPECT_EQ(offers.clientNumberLabel->text, "Client 1/3");
    EXPECT_TRUE(offers.nextOfferButton->interactable);
    // Four presses are more than three clients need: the turn has to stop at 3 and the button has
    // to turn itself off, even though the handler is still called.
    for (int press = 0; press < 4; ++press) {
        offers.OnNextOfferPress();
        // Each offer lies in a range around the estimate of 200, both ends included.
        EXPECT_GE(offers.currentOffer, 150);
        EXPECT_LE(offers.currentOffer, 249);
        EXPECT_EQ(offers.offerAmountLabel->text, "$" + std::to_string(offers.currentOffer));
    }
    EXPECT_EQ(offers.currentClientTurn, 3) << "never more than maxClients";
    EXPECT_EQ(offers.clientNumberLabel->text, "Client 3/3");
    EXPECT_FALSE(offers.nextOfferButton->interactable);

    const int offer = offers.currentOffer;
    offers.OnAcceptOfferPress();
    // A second press before the panel has shrunk away must not pay again, so the balance equals
    // one offer, not two.
    offers.OnAcceptOfferPress();
    EXPECT_EQ(coins.currentCoins(), offer);
    test.Advance(0.3f);
    EXPECT_NEAR(offers.offerPanel->transform().localScale().x, 0.0f, 1e-4f) << "the panel shrinks away";
}

}  // namespace
