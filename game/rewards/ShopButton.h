#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Connection.h"
#include "engine/core/Event.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "game/rewards/UnlockType.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class ShopModule;

// An entry of a draw-screen palette: a ready-made weapon or a brush colour, named by `itemName` (the
// item's identity for prizes and unlocks). Unlocked, a tap selects the item; locked, a tap tries its unlock
// method. The lock state lives in the key-value store, shared with the chest rooms, the boss loot and the
// unlock progress, and the button is rebuilt from it each time the scene loads.
class ShopButton : public engine::Behaviour {
public:
    ENGINE_COMPONENT(ShopButton)

    // Key-value store entries, each followed by the item name.
    static constexpr const char* IS_ITEM_LOCKED = "IsItemLocked";          // int, 1 locked (default)
    static constexpr const char* SEEN_VIDEOS = "SeenVideos_";              // int, videos watched so far
    static constexpr const char* BLOCK_NOTIFICATION = "BlockNotification";  // int, 1: bought here, no badge
    static constexpr const char* RECENTLY_UNLOCKED = "RecentlyUnlocked";    // int, 0 once the badge showed
    static constexpr const char* PASSED_ITEM = "PassedItem_";              // string, "Yes" once declined

    std::string itemName;
    Unlock_Type unlockMethod = Unlock_Type::MONEY;
    int32_t price = 0;  // coins; a MONEY item priced 0 is free (never locked)
    int32_t videosToUnlock = 0;
    bool isLocked = true;
    engine::Ref<engine::GameObject> lockImage;
    engine::Ref<engine::Text> priceText;  // price, videos left or the unlock reason; optional
    engine::Ref<ShopModule> selfShop;     // the list the button belongs to
    std::string unlockReasonText;  // caption of a locked meta item
    engine::Ref<engine::GameObject> newItemBadge;  // copied onto the button of an item unlocked elsewhere
    engine::Ref<engine::GameObject> notification;  // the new-item badge while shown

    void Start() override;

    // The button's click handler.
    void TryUseOrBuy();
    // The item's picture: the sprite of the button's first child image.
    engine::SpritePtr GetIcon() const;
    // The sprite of the button's own image.
    engine::SpritePtr GetSelfIcon() const;

    bool CheckIfLocked();
    bool ComesFromMeta() const { return IsMetaMethod(unlockMethod); }
    bool IsInPassedItemsList() const;
    void TryUnlockByType();
    void Unlock();
    // The item was unlocked elsewhere while the palette is up (already stored): the button shows it at once,
    // without a charge, a badge or a selection.
    void ShowUnlocked();
    void OnSeenRewardedVideo(bool success);
    // The not-enough-coins flash of the price; ignored while it runs.
    void HighightLackOfMoney();
    // The flash is running.
    bool FlashingLackOfMoney() const { return highlightLackOfMoneyAnimation; }
    // The price flashed: the player has too few coins for it.
    engine::Event<> OnLackOfMoney;
    void SetBackgroundLock();

    virtual void SetupByType() {}
    virtual void SetLockImage() {}
    virtual void SelectItem() {}

    // Whether the stored state says the item is unlocked, for features that grant items by name.
    static bool IsUnlockedInStore(const std::string& itemName);

protected:
    // The kind's own part of the start, between the lock test and the price caption.
    virtual void StartKind() {}
    // The kind's own part of an unlock, before the item is selected.
    virtual void OnUnlockedKind() {}
    // Whether a locked coin item of this kind can be bought in the shop.
    virtual bool SoldForCoins() const { return true; }
    // Requests a rewarded video that counts towards this item.
    void RequestVideo();
    // Shows a copy of `newItemBadge` on the button once, and brings the button into view.
    void ShowBadge();
    void ShowPriceCaption(const std::string& caption);
    engine::Image* ItemPicture() const;

private:
    friend struct ComponentCopies;  // the copies test sets run-time state to see that a copy keeps it

    engine::Connection click_;  // to the button's click while this button lives
    // A video asked for and not yet answered: a second tap must not ask again.
    engine::NotCopied<bool> videoPending_;

    // Run-time state.
    bool highlightLackOfMoneyAnimation = false;
    int32_t seenVideos = 0;
};

}  // namespace game
