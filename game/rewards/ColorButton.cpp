/*
 * Settles, as the button starts, whether a colour is hidden, gets a badge or is forced open. A
 * locked button that cannot be earned here and now switches itself off and goes no further; the
 * others are judged by flags stored under their item name.
 */
#include "game/rewards/ColorButton.h"

#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "services/MaxAdsManager.h"
#include "services/ServicesManager.h"

namespace game {

void ColorButton::StartKind() {
    using engine::PlayerPrefs;
    if (isLocked) {
        ServicesManager* services = ServicesManager::get();
        MaxAdsManager* ads = services ? services->adsManager.get() : nullptr;
        // Without a services or ads manager no video counts as ready, so a video-locked colour is
        // hidden then too.
        const bool videoReady = ads && ads->IsRewardedReady();
        if (ComesFromMeta() || (unlockMethod == Unlock_Type::VIDEO && !videoReady)) {
            gameObject().SetActive(false);
            return;
        }
    }
    // Colours that were never locked (no key at all) were never unlocked either: no badge.
    const std::string lockKey = IS_ITEM_LOCKED + itemName;
    // A missing RECENTLY_UNLOCKED entry reads as 1, so an unlocked colour counts as new until a 0
    // is stored.
    const bool recentlyUnlocked = PlayerPrefs::GetInt(BLOCK_NOTIFICATION + itemName, 0) != 1 &&
                                  PlayerPrefs::HasKey(lockKey) && PlayerPrefs::GetInt(lockKey, 1) == 0 &&
                                  PlayerPrefs::GetInt(RECENTLY_UNLOCKED + itemName, 1) == 1;
    if (recentlyUnlocked) ShowBadge();
    if (itemName == ALWAYS_UNLOCKED) {
        PlayerPrefs::SetInt(RECENTLY_UNLOCKED + itemName, 0);
        PlayerPrefs::SetInt(lockKey, 0);
        isLocked = false;
    }
}

void ColorButton::SetLockImage() {
    if (lockImage) lockImage->SetActive(isLocked);
}

}  // namespace game
