/*
 * Runs one visit to a chest room, from choosing its prize row to storing the next one. OpenPanel
 * calls Setup, which must fill currentPrizes before SetBestPrize reads it. A tap goes through
 * OpenChest, and a video through ForceOpenChestByVideo and OnViewRewardCallback; both meet in
 * OpenAfterShake once the chest's shake ends. FillAndOpenChest then grants the entry at
 * openingChestIndex, which both paths share, so prizes follow the order of opening and not the
 * chest picked. ClosePanel stores the next row, and OnDestroy does so when the room goes away
 * without it.
 */
#include "game/rewards/ChestSystem.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/DbManager.h"
#include "game/level/GameManager.h"
#include "game/rewards/ChestItem.h"
#include "game/rewards/ChestMotion.h"
#include "game/rewards/ColorShopModule.h"
#include "game/rewards/CurrencyManager.h"
#include "game/rewards/KeyPanelController.h"
#include "game/rewards/PrizeDisplay.h"
#include "game/rewards/ShopModule.h"
#include "services/MaxAdsManager.h"
#include "services/ServicesManager.h"

namespace game {
namespace {

using PrizeDisplay::Show;

int32_t TemplateIndex() {
    GameManager* gameManager = GameManager::get();
    return gameManager ? gameManager->CurrentLevelPrefabIndex() : 0;
}

}  // namespace

void ChestSystem::Start() {
    if (debug) OpenPanel(nullptr);
}

// Moves the row on only if a chest paid out and ClosePanel has not already done it: a room on row
// 2 stores 3.
void ChestSystem::OnDestroy() {
    if (prizeCollected && !manualClose) engine::PlayerPrefs::SetInt(ChestPrizes::CHEST_INDEX, chestIndex + 1);
}

void ChestSystem::OpenPanel(std::function<void()> onCloseCallback) {
    const int32_t level = TemplateIndex();
    // Compared before the new level is stored. The initial -1 lets template 0 open the room; a
    // repeat request for the same template returns here, and its callback is neither kept nor
    // called.
    const bool opens = lastLevelIndexPlayed != level;
    lastLevelIndexPlayed = level;
    if (!opens) return;
    OnClosePanel = std::move(onCloseCallback);
    Show(chestScreen, true);
    Setup();
}

void ChestSystem::Setup() {
    const ChestPrizes::ShopItems items = ChestPrizes::ShopItems::Collect(weaponShop.get(), colorShop.get());
    DbManager* database = DbManager::get();
    static const std::vector<Prize> noRows;
    const ChestPrizes::ChosenList list =
        ChestPrizes::ChooseBasicList(database ? database->prizes() : noRows, ChestPrizes::LockedIn(items));
    chestIndex = list.chestIndex;
    currentPrizes = list.prizes;
    openingChestIndex = 0;
    freeChestOpened = false;
    currentKeys = KeyPanelController::StoredKeys();
    if (currentKeysText) currentKeysText->text = std::to_string(currentKeys);
    if (keyImage) keyImage->gameObject().SetActive(true);
    engine::Log::Info("Prizes: " + std::to_string(chestIndex) + " - " + list.content);
    SetBestPrize();
    Show(previewPanel, false);
}

void ChestSystem::SetBestPrize() {
    const ChestPrizes::ShopItems items = ChestPrizes::ShopItems::Collect(weaponShop.get(), colorShop.get());
    const size_t best = ChestPrizes::BasicBestPrize(currentPrizes, ChestPrizes::LockedIn(items));
    if (best == ChestPrizes::kNoBestPrize) {
        PrizeDisplay::ShowGrant(nullptr, bestPrizeIcon, bestPrizeQuantityText, previewRawImage);
        return;
    }
    const ChestPrizes::Grant grant =
        ChestPrizes::Resolve(currentPrizes, best, items, fallbackCoins);
    PrizeDisplay::ShowGrant(&grant, bestPrizeIcon, bestPrizeQuantityText, previewRawImage);
}

bool ChestSystem::OpenChest(ChestItem& selectedChest) {
    engine::RectTransform* shaken = selectedChest.shakeRoot.get();
    if (freeChestOpened || selectedChest.alreadyOpened) {
        // A closed chest shakes in refusal once the free one is used; an open chest does not
        // react.
        if (shaken && !selectedChest.alreadyOpened) ChestMotion::Refuse(*shaken);
        return false;
    }
    // Set at the tap, not when the shake ends, so a second tap during the shake is refused.
    freeChestOpened = true;
    if (keyImage) keyImage->gameObject().SetActive(false);
    engine::Ref<ChestSystem> self = this;
    engine::Ref<ChestItem> chest = &selectedChest;
    auto opened = [self, chest] {
        // The shake ends later, when the room or the chest may be gone.
        if (!self || !chest) return;
        self->OpenAfterShake(*chest);
        // Floored, so a room opened with no keys shows 0 and not -1.
        self->currentKeys = std::max(self->currentKeys - 1, 0);
        if (self->currentKeysText) self->currentKeysText->text = std::to_string(self->currentKeys);
        engine::PlayerPrefs::SetInt(KeyPanelController::CURRENT_KEYS, 0);
    };
    if (shaken)
        ChestMotion::Unlock(*shaken).OnComplete(opened);
    else
        opened();
    return true;
}

void ChestSystem::OpenAfterShake(ChestItem& chest) {
    chest.DoOpenAnimation();
    FillAndOpenChest(chest);
    ChestMotion::Bump(chest.transform());
}

void ChestSystem::ForceOpenChestByVideo(ChestItem& selectedChest) {
    if (selectedChest.alreadyOpened || videoPending_) return;
    ServicesManager* services = ServicesManager::get();
    MaxAdsManager* ads = services ? services->adsManager.get() : nullptr;
    if (!ads || !ads->IsRewardedReady()) {
        engine::Log::Info("Rewarded not ready yet");
        return;
    }
    currentSelectedChest = &selectedChest;
    // Set before the call, so an answer that arrives inside ShowRewarded clears it instead of
    // being overwritten.
    videoPending_ = true;
    engine::Ref<ChestSystem> self = this;
    ads->ShowRewarded(
        [self](bool success) {
            if (self) self->OnViewRewardCallback(success);
        },
        true);
}

void ChestSystem::OnViewRewardCallback(bool success) {
    // Cleared whatever the result, so after a failed video the player can ask again. The chest is
    // tested anew because it may have opened while the video ran.
    videoPending_ = false;
    ChestItem* chest = currentSelectedChest.get();
    if (!success || !chest || chest->alreadyOpened) return;
    engine::Ref<ChestSystem> self = this;
    engine::Ref<ChestItem> opened = chest;
    auto open = [self, opened] {
        if (self && opened) self->OpenAfterShake(*opened);
    };
    if (chest->shakeRoot)
        ChestMotion::Unlock(*chest->shakeRoot).OnComplete(open);
    else
        open();
}

// Resolve must run before UnlockItem, since an item already owned pays fallbackCoins. A weapon
// listed twice is therefore unlocked by the first chest and turned into coins by the second.
void ChestSystem::FillAndOpenChest(ChestItem& chest) {
    prizeCollected = true;
    const ChestPrizes::Grant grant =
        ChestPrizes::Resolve(currentPrizes, static_cast<size_t>(openingChestIndex),
                             ChestPrizes::ShopItems::Collect(weaponShop.get(), colorShop.get()), fallbackCoins);
    switch (grant.type) {
        case PrizeType::SKIN:
            chest.ShowSkinReward(grant.icon);
            ChestPrizes::UnlockItem(grant.itemName);
            break;
        case PrizeType::COLOR:
            Show(rawTexture, true);
            chest.ShowColorReward(grant.icon, grant.color);
            ChestPrizes::UnlockItem(grant.itemName);
            break;
        case PrizeType::MONEY:
            chest.ShowCoinsReward(grant.coins);
            if (CurrencyManager* coins = CurrencyManager::get()) coins->AddCoins(grant.coins);
            break;
    }
    ShowUnlockedPreview(grant);
    chest.ActivateReward();
    for (const auto& other : chests)
        if (other && !other->alreadyOpened) other->ActivateVideoButton();
    // Advanced before the event, so a listener reads a count that includes this chest.
    ++openingChestIndex;
    OnChestOpened.Invoke(grant.type);
}

void ChestSystem::ShowUnlockedPreview(const ChestPrizes::Grant& grant) {
    Show(previewPanel, true);
    PrizeDisplay::ShowGrant(&grant, previewImage, previewCoins, previewRawImage);
}

void ChestSystem::ClosePanel() {
    manualClose = true;
    engine::PlayerPrefs::SetInt(ChestPrizes::CHEST_INDEX, chestIndex + 1);
    Show(chestScreen, false);
    // Taken out of the member before the call, so it runs once, and a callback that sets a new one
    // is not overwritten.
    if (auto onClose = std::exchange(OnClosePanel.get(), nullptr)) onClose();
}

}  // namespace game
