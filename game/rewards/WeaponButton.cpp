/*
 * Gives a weapon's palette button its look and an extra way to be unlocked. StartKind runs inside
 * ShopButton::Start, after the lock test: it turns a locked weapon the player passed on into a
 * one-video item, draws the picture and decides on the new-item badge. OnUnlockedKind redraws the
 * button as owned when the unlock happens later.
 */
#include "game/rewards/WeaponButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/rewards/ShopModule.h"

namespace game {
namespace {

// A locked weapon shows as a smaller silhouette, higher in its tile, over its caption and inside the tile
// (canvas units, fraction of the picture's size, colour).
constexpr engine::Vector2 LOCKED_PICTURE_POSITION{0, 16};
constexpr float LOCKED_PICTURE_SCALE = 0.68f;
constexpr engine::Color SILHOUETTE{0.13f, 0.15f, 0.24f, 0.9f};

}  // namespace

void WeaponButton::SetupByType() {
    SetBackgroundLock();
    ShowPriceCaption(unlockReasonText);
}

void WeaponButton::SetLockImage() {
    if (lockImage) lockImage->SetActive(isLocked);
}

void WeaponButton::StartKind() {
    auto* background = GetComponent<engine::Image>();
    if (IsInPassedItemsList() && isLocked) {
        if (lockImage && selfShop) {
            if (auto* image = lockImage->GetComponent<engine::Image>()) image->sprite = selfShop->videoSprite;
            lockImage->SetActive(true);
        }
        // Replaces the authored method before ShopButton::Start draws the caption, which therefore
        // reads x1, and a tap then asks for a video.
        videosToUnlock = 1;
        unlockMethod = Unlock_Type::VIDEO;
        if (background && selfShop) background->sprite = selfShop->unlockedSprite;
    }
    ShowPicture(isLocked);
    // The badge needs a stored unlock that was not made on this button and has not been announced
    // yet. The store is asked because isLocked is also false for a MONEY weapon priced 0, with
    // nothing stored.
    const bool recentlyUnlocked =
        engine::PlayerPrefs::GetInt(BLOCK_NOTIFICATION + itemName, 0) != 1 && IsUnlockedInStore(itemName) &&
        engine::PlayerPrefs::GetInt(RECENTLY_UNLOCKED + itemName, 1) == 1;
    if (recentlyUnlocked) ShowBadge();
    if (!isLocked && background && selfShop) background->sprite = selfShop->unlockedSprite;
}

void WeaponButton::OnUnlockedKind() {
    ShowPicture(false);
    if (auto* background = GetComponent<engine::Image>(); background && selfShop)
        background->sprite = selfShop->unlockedSprite;
    engine::PlayerPrefs::DeleteKey(PASSED_ITEM + itemName);
}

void WeaponButton::ShowPicture(bool locked) {
    engine::Image* picture = ItemPicture();
    if (!picture) return;
    // Colour, position and scale are set for both states, so a call with false fully undoes an
    // earlier silhouette.
    picture->color = locked ? SILHOUETTE : engine::Color::White();
    if (auto* rect = picture->GetComponent<engine::RectTransform>()) {
        rect->anchoredPosition = locked ? LOCKED_PICTURE_POSITION : engine::Vector2(0);
        rect->transform().SetLocalScale(engine::Vector3(locked ? LOCKED_PICTURE_SCALE : 1.0f));
    }
}

}  // namespace game
