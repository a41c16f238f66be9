#include "game/rewards/BossLootController.h"

#include <charconv>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/BossLevelView.h"
#include "game/level/GameManager.h"
#include "game/rewards/LootButtonController.h"
#include "game/rewards/RewardedOffer.h"
#include "game/rewards/ShopModule.h"
#include "game/rewards/WeaponButton.h"
#include "services/BrannockSDK/Analytics.h"
#include "services/MaxAdsManager.h"

namespace game {
namespace {

constexpr float APPEAR_SECONDS = 0.4f;

std::string CurrentLoot() {
    GameManager* manager = GameManager::get();
    LevelView* level = manager ? manager->currentLevel.get() : nullptr;
    auto* boss = level ? level->GetComponent<BossLevelView>() : nullptr;
    return boss ? boss->bossLoot : std::string();
}

// A whole number of coins above 0, or 0 when `loot` is not one.
int32_t CoinsOf(const std::string& loot) {
    int32_t coins = 0;
    const auto [end, error] = std::from_chars(loot.data(), loot.data() + loot.size(), coins);
    return error == std::errc{} && end == loot.data() + loot.size() && coins > 0 ? coins : 0;
}

}  // namespace

void BossLootController::SetupAndShow() {
    if (shown_) return;
    shown_ = true;
    // The boss fell, but the creature died before the loot came up: a lost level hands out nothing. (A
    // level won at its finish meanwhile keeps the loot its boss left.)
    if (GameManager* manager = GameManager::get();
        manager && manager->GameEnded() && LevelDrawPhases::lostLastGame)
        return;
    const std::string loot = CurrentLoot();
    if (loot.empty()) {
        CloseAndContinue();
        return;
    }
    if (const int32_t coins = CoinsOf(loot); coins > 0) {
        lootingReward = coins;
        lootIsMoney = true;
        if (lootQuantityText) {
            lootQuantityText->gameObject().SetActive(true);
            lootQuantityText->text = std::to_string(coins);
        }
        if (itemIcon) itemIcon->gameObject().SetActive(false);
        engine::Log::Info("Money Reward! " + std::to_string(coins));
        if (lootButton) lootButton->totalMoney = coins;
    } else {
        unlockingWeapon = rewarded_offer::FindWeaponButton(weaponShop.get(), loot, "Boss loot");
        // A loot nobody can be given, or one already owned, is no offer.
        if (!unlockingWeapon || ShopButton::IsUnlockedInStore(loot)) {
            CloseAndContinue();
            return;
        }
        if (lootQuantityText) lootQuantityText->gameObject().SetActive(false);
        if (itemIcon) {
            itemIcon->gameObject().SetActive(true);
            itemIcon->sprite = unlockingWeapon->GetIcon();
        }
    }
    gameObject().SetActive(true);
    transform().SetLocalScale(engine::Vector3(0));
    engine::TweenScale(transform(), 1.0f, APPEAR_SECONDS).SetEase(engine::Ease::OutBack);
    if (getItButton) getItClick_ = getItButton->onClick.AddListener([this] { OnGetItButtonPress(); });
    if (noThanksButton) noThanksClick_ = noThanksButton->onClick.AddListener([this] { OnNoThanksPress(); });
}

void BossLootController::OnGetItButtonPress() {
    MaxAdsManager* ads = rewarded_offer::Ads();
    // One video at a time, and none asked for when none can answer (it would never call back).
    if (decided_ || videoPending_ || !ads || !ads->IsRewardedReady()) return;
    videoPending_ = true;
    engine::Ref<BossLootController> self = this;
    ads->ShowRewarded(
        [self](bool success) {
            if (self) self->OnComeFromReward(success);
        },
        true);
}

void BossLootController::OnComeFromReward(bool success) {
    videoPending_ = false;
    if (!success || decided_) return;
    decided_ = true;
    if (!lootIsMoney) {
        if (unlockingWeapon) {
            const std::string& name = unlockingWeapon->itemName;
            engine::PlayerPrefs::SetInt(ShopButton::IS_ITEM_LOCKED + name, 0);
            BrannockSDK::Analytics::CustomEvent("LootClaimed:Item_" + name, 0);
        }
        CloseAndContinue();
        return;
    }
    if (noThanksButton) noThanksButton->interactable = false;
    // The claim leaves the level without ending it: the level is won all the same, so the next one must not
    // take it for a loss.
    LevelDrawPhases::lostLastGame = false;
    if (screens && lootButton) {
        screens->ClaimCoins(*lootButton);
    } else if (GameManager* manager = GameManager::get()) {
        engine::Log::Warning("Boss loot of " + std::to_string(lootingReward) +
                             " coins without a coin button or screen manager; the level ends as won");
        manager->EndGame(true);
    }
    BrannockSDK::Analytics::CustomEvent("LootClaimed:Coins_" + std::to_string(lootingReward), 0);
}

void BossLootController::OnNoThanksPress() {
    if (decided_ || videoPending_) return;
    decided_ = true;
    if (unlockingWeapon) {
        engine::PlayerPrefs::SetString(ShopButton::PASSED_ITEM + unlockingWeapon->itemName, "Yes");
    } else {
        engine::Log::Info("unlockingWeapon was null");
    }
    CloseAndContinue();
}

void BossLootController::CloseAndContinue() {
    gameObject().SetActive(false);
    if (GameManager* manager = GameManager::get()) manager->EndGame(true);
}

}  // namespace game
