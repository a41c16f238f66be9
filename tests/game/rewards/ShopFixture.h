#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/DbManager.h"
#include "game/creature/DrawScreenFixture.h"
#include "game/rewards/ColorButton.h"
#include "game/rewards/CurrencyManager.h"
#include "game/rewards/WeaponButton.h"
#include "game/screens/RatePrompt.h"
#include "services/ServicesManager.h"
#include "services/SimulatedAdNetwork.h"

// The real game scene with the services (the simulated ad network, watching videos unless a test says
// otherwise) and a known coin balance; the store may be prepared before the level loads.
class ShopTest : public DrawScreenTest {
protected:
    void SetUp() override {
        game::ServicesManager::ResetStatics();
        game::SimulatedAdNetwork::Reset();
        game::SimulatedAdNetwork::SetMode(game::SimulatedAdNetwork::Mode::Watch);
        DrawScreenTest::SetUp();
        engine::GameObject::Create("DbManager")->AddComponent<game::DbManager>();
        game::ServicesManager::Initialize();
        engine::PlayerPrefs::SetInt(game::CurrencyManager::INITIAL_CURRENCY_ADDED, 1);
        // The rating prompt would come up over the draw screen on later levels.
        engine::PlayerPrefs::SetString(game::RatePrompt::ANSWER, "never");
        SetCoins(0);
    }
    void TearDown() override {
        game::ServicesManager::ResetStatics();
        game::SimulatedAdNetwork::Reset();
    }

    static void SetCoins(int coins) { engine::PlayerPrefs::SetInt(game::CurrencyManager::COINS, coins); }
    static int Coins() { return engine::PlayerPrefs::GetInt(game::CurrencyManager::COINS, -1); }
    static int Locked(const std::string& item) {
        return engine::PlayerPrefs::GetInt(std::string(game::ShopButton::IS_ITEM_LOCKED) + item, 1);
    }

    template <class T>
    static T* Button(const char* list, const std::string& item) {
        engine::GameObject* root = engine::GameObject::Find(list);
        if (!root) root = FindInactive(list);
        if (!root) return nullptr;
        for (T* button : root->GetComponentsInChildren<T>(true))
            if (button->itemName == item) return button;
        return nullptr;
    }
    static game::ColorButton* Color(const std::string& item) {
        return Button<game::ColorButton>("Colors Palette", item);
    }
    static game::WeaponButton* WeaponOf(const std::string& item) {
        game::DrawManager* draw = game::DrawManager::get();
        if (!draw || !draw->premadeWeaponsPanel) return nullptr;
        for (auto* button : draw->premadeWeaponsPanel->GetComponentsInChildren<game::WeaponButton>(true))
            if (button->itemName == item) return button;
        return nullptr;
    }
    static engine::GameObject* FindInactive(const char* name) {
        game::DrawManager* draw = game::DrawManager::get();
        if (draw && draw->colorsPalette && draw->colorsPalette->name == name) return draw->colorsPalette.get();
        return nullptr;
    }
    void TapButton(game::ShopButton& button) {
        Tap(button.GetComponent<engine::RectTransform>()->screenRect().center());
    }
    // Until the simulated video has played out (and its completion reached the game).
    void WatchVideo() { test.Advance(game::SimulatedAdNetwork::openSeconds + game::SimulatedAdNetwork::rewardedSeconds + 0.2f); }
    // The draw screen shown, the colour column in view.
    void OpenDrawScreen(int level = 1) {
        LoadLevel(level);
        Tap("Tap To Start");
    }
};
