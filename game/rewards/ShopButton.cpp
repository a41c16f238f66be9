/*
 * Keeps a palette item's lock state in step with PlayerPrefs and runs its unlock. Start reads the
 * stored lock and video count, lets the kind adjust itself through StartKind, then draws the
 * caption. A tap goes through TryUseOrBuy either to selection or to TryUnlockByType, where enough
 * coins or the last video needed lead to Unlock, which stores the result, updates the view and
 * selects the item. Subclasses plug in through virtual hooks called from inside these steps, so
 * the order of the steps matters to them.
 */
#include "game/rewards/ShopButton.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/AutoLocalizedText.h"
#include "framework/DbManagerBase.h"
#include "game/rewards/CurrencyManager.h"
#include "game/rewards/ShopModule.h"
#include "services/BrannockSDK/Analytics.h"
#include "services/MaxAdsManager.h"
#include "services/ServicesManager.h"

namespace game {
namespace {

using engine::PlayerPrefs;

constexpr engine::Color FLASH_RED{0.95f, 0.15f, 0.15f, 1};
constexpr float FLASH_IN_SECONDS = 0.1f;
constexpr float FLASH_OUT_SECONDS = 0.5f;
constexpr float FLASH_GROWTH_Y = 0.45f;  // relative Y scale added at the flash's peak

MaxAdsManager* Ads() {
    ServicesManager* services = ServicesManager::get();
    return services ? services->adsManager.get() : nullptr;
}

}  // namespace

bool ShopButton::IsUnlockedInStore(const std::string& itemName) {
    // A missing entry reads as 1, locked, and so does every stored value but 0, which matches
    // CheckIfLocked.
    return PlayerPrefs::GetInt(std::string(IS_ITEM_LOCKED) + itemName, 1) == 0;
}

void ShopButton::Start() {
    if (auto* button = GetComponent<engine::Button>())
        click_ = button->onClick.AddListener([this] { TryUseOrBuy(); });
    selfShop = gameObject().GetComponentInParent<ShopModule>();
    if (price < 0) {
        // A negative price would pay the player for the item.
        engine::Log::Warning("Shop item " + itemName + " has a negative price (" + std::to_string(price) +
                             "); it is free");
        // Has to precede CheckIfLocked, which treats a MONEY item priced 0 as unlocked.
        price = 0;
    }
    // The lock must be known before StartKind, since a kind may read it there. StartKind may in
    // turn change unlockMethod and videosToUnlock, which the caption below depends on.
    isLocked = CheckIfLocked();
    seenVideos = std::max(0, PlayerPrefs::GetInt(SEEN_VIDEOS + itemName, 0));
    StartKind();
    if (!gameObject().activeSelf()) return;  // a hidden colour shows nothing more
    if (priceText) {
        priceText->gameObject().SetActive(isLocked);
        if (unlockMethod == Unlock_Type::MONEY) AutoLocalizedText::ShowPlain(*priceText, std::to_string(price));
        if (isLocked && unlockMethod == Unlock_Type::VIDEO) {
            // The coin beside a price means nothing under a video count.
            if (auto* icon = priceText->gameObject().GetComponentInChildren<engine::Image>(true))
                icon->gameObject().SetActive(false);
            // With 3 videos needed and 1 seen this reads x2. A stored count that already reaches 3
            // still reads x1, because a locked item needs a video to trigger its unlock.
            AutoLocalizedText::ShowPlain(*priceText, "x" + std::to_string(std::max(1, videosToUnlock - seenVideos)));
        }
    }
    SetLockImage();
}

bool ShopButton::CheckIfLocked() {
    // Only a stored 0 unlocks: a damaged entry keeps the item locked rather than giving it away, and says
    // so once (it is stored as locked).
    const std::string key = IS_ITEM_LOCKED + itemName;
    const int32_t value = PlayerPrefs::GetInt(key, 1);
    if (value != 0 && value != 1) {
        engine::Log::Error("Stored \"" + key + "\" = " + std::to_string(value) +
                           " is neither 0 (unlocked) nor 1 (locked); the item stays locked");
        PlayerPrefs::SetInt(key, 1);
    }
    const bool stored = value != 0;
    // The hook runs only for a locked meta item, and before Start has assigned isLocked, so an
    // override must not rely on that field.
    if (ComesFromMeta() && stored) SetupByType();
    // A price of 0 frees a coin item without writing to the store, so IsUnlockedInStore can still
    // report such an item as locked.
    if (unlockMethod == Unlock_Type::MONEY) return stored && price != 0;
    return stored;
}

bool ShopButton::IsInPassedItemsList() const {
    return PlayerPrefs::GetString(PASSED_ITEM + itemName, "Nope") == "Yes";
}

void ShopButton::TryUseOrBuy() {
    // The first tap removes the badge, whatever that tap goes on to do.
    if (notification) {
        engine::Destroy(notification.get());
        notification = nullptr;
    }
    if (!isLocked) {
        SelectItem();
        return;
    }
    TryUnlockByType();
}

void ShopButton::TryUnlockByType() {
    // With a video count set, a tap never reaches the coin branch, and only a VIDEO item asks for
    // an ad.
    if (videosToUnlock > 0) {
        if (unlockMethod == Unlock_Type::VIDEO) RequestVideo();
        return;
    }
    if (unlockMethod != Unlock_Type::MONEY || !SoldForCoins()) return;
    CurrencyManager* coins = CurrencyManager::get();
    // A balance equal to the price is enough: 100 coins buy an item priced 100.
    if (coins && coins->currentCoins() >= price) {
        Unlock();
    } else {
        HighightLackOfMoney();
    }
}

void ShopButton::RequestVideo() {
    MaxAdsManager* ads = Ads();
    // A request that no video answers would never call back and leave the button waiting for good.
    if (!ads || videoPending_ || !ads->IsRewardedReady()) return;
    // Set ahead of ShowRewarded: were the answer to come inside that call, setting the flag
    // afterwards would leave the button blocked.
    videoPending_ = true;
    engine::Ref<ShopButton> self = this;
    ads->ShowRewarded(
        [self](bool success) {
            if (!self) return;
            self->videoPending_ = false;
            self->OnSeenRewardedVideo(success);
        },
        false);
}

void ShopButton::OnSeenRewardedVideo(bool success) {
    // The lock is tested again because ShowUnlocked can run while the video plays; the video then
    // counts for nothing.
    if (!success || !isLocked) return;
    seenVideos += 1;
    // Each video short of the goal is stored, so progress survives a reload. With 3 needed, the
    // first stores 1 and shows x2, the second stores 2 and shows x1, and the third unlocks.
    if (seenVideos < videosToUnlock) {
        PlayerPrefs::SetInt(SEEN_VIDEOS + itemName, seenVideos);
        if (priceText) AutoLocalizedText::ShowPlain(*priceText, "x" + std::to_string(videosToUnlock - seenVideos));
        return;
    }
    Unlock();
}

void ShopButton::Unlock() {
    if (!isLocked) return;  // paid for once
    // The balance is not compared here. For a coin item TryUnlockByType has done that before the
    // call, and a new caller must do the same.
    if (price > 0)
        if (CurrencyManager* coins = CurrencyManager::get()) coins->SubstractCoins(price);
    // The first entry is what the next Start reads. The second stops WeaponButton::StartKind from
    // showing the new-item badge for something unlocked on this button.
    PlayerPrefs::SetInt(IS_ITEM_LOCKED + itemName, 0);
    PlayerPrefs::SetInt(BLOCK_NOTIFICATION + itemName, 1);
    if (lockImage) lockImage->SetActive(false);
    if (priceText) priceText->gameObject().SetActive(false);
    isLocked = false;
    BrannockSDK::Analytics::CustomEvent("ItemUnlocked:" + itemName, 0);
    // By now the entries are written and isLocked is false, so the kind's hook and the selection
    // both meet an owned item.
    OnUnlockedKind();
    SelectItem();
}

// Writes nothing to PlayerPrefs: the feature that grants the item must store the unlock, or the
// button comes up locked at its next Start.
void ShopButton::ShowUnlocked() {
    if (lockImage) lockImage->SetActive(false);
    if (priceText) priceText->gameObject().SetActive(false);
    isLocked = false;
    OnUnlockedKind();
    gameObject().SetActive(true);  // a locked colour the palette kept hidden
}

void ShopButton::HighightLackOfMoney() {
    // A second flash started during the first would record the reddened colour and the stretched
    // scale as the values to return to.
    if (highlightLackOfMoneyAnimation || !priceText) return;
    highlightLackOfMoneyAnimation = true;
    OnLackOfMoney.Invoke();
    engine::Text& text = *priceText;
    const engine::Color formerColor = text.color;
    const float formerScaleY = text.transform().localScale().y;
    engine::Ref<engine::Text> flashed = priceText;
    engine::TweenColor(text, FLASH_RED, FLASH_IN_SECONDS)
        .SetEase(engine::Ease::OutExpo)
        .OnComplete([flashed, formerColor] {
            if (flashed) engine::TweenColor(*flashed, formerColor, FLASH_OUT_SECONDS);
        });
    engine::Ref<ShopButton> self = this;
    // The growth is relative and the return absolute: a text at Y scale 1 goes to 1.45 in 0.1 s,
    // then back to 1 in 0.5 s. The flag clears only when that return ends, which lets the next
    // flash start.
    engine::TweenScaleY(text.transform(), FLASH_GROWTH_Y, FLASH_IN_SECONDS)
        .SetRelative()
        .SetEase(engine::Ease::OutExpo)
        .OnComplete([self, flashed, formerScaleY] {
            if (!flashed) return;
            engine::TweenScaleY(flashed->transform(), formerScaleY, FLASH_OUT_SECONDS).OnComplete([self] {
                if (self) self->highlightLackOfMoneyAnimation = false;
            });
        });
}

void ShopButton::SetBackgroundLock() {
    auto* image = GetComponent<engine::Image>();
    if (image && selfShop) image->sprite = selfShop->lockedSprite;
}

engine::Image* ShopButton::ItemPicture() const {
    // The search begins at the children so that the button's own image, its background, is not
    // taken for the item's picture.
    for (engine::Transform* child : transform().children())
        if (auto* image = child->gameObject().GetComponentInChildren<engine::Image>(true)) return image;
    return nullptr;
}

engine::SpritePtr ShopButton::GetIcon() const {
    const engine::Image* image = ItemPicture();
    return image ? image->sprite : nullptr;
}

engine::SpritePtr ShopButton::GetSelfIcon() const {
    const auto* image = GetComponent<engine::Image>();
    return image ? image->sprite : nullptr;
}

void ShopButton::ShowPriceCaption(const std::string& caption) {
    if (!priceText) return;
    priceText->gameObject().SetActive(true);
    // In the player's language where the texts table has the caption (its key: spaces as underscores).
    std::string key = caption;
    // A caption "Beat the boss" is looked up as Beat_the_boss; the unchanged caption is shown when
    // the table lacks the key.
    std::replace(key.begin(), key.end(), ' ', '_');
    if (DbManagerBase* db = DbManagerBase::get(); db && db->GetTextByKey(key))
        AutoLocalizedText::Show(*priceText, std::move(key), caption);
    else
        AutoLocalizedText::ShowPlain(*priceText, caption);
    // A reason is no price: the coin beside it goes.
    if (auto* icon = priceText->gameObject().GetComponentInChildren<engine::Image>(true))
        icon->gameObject().SetActive(false);
}

void ShopButton::ShowBadge() {
    // Stored even when no badge is wired, so WeaponButton::StartKind does not come here again for
    // this item.
    PlayerPrefs::SetInt(RECENTLY_UNLOCKED + itemName, 0);
    if (newItemBadge) {
        notification = engine::Instantiate(*newItemBadge, &transform());
        notification->SetActive(true);
    }
    if (selfShop) selfShop->FocusOnButton(*this);
}

}  // namespace game
