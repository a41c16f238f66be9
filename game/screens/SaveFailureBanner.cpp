/*
 * Polls the store's failure flag each frame and switches the banner only when its state differs.
 */
#include "game/screens/SaveFailureBanner.h"

#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"

namespace game {

void SaveFailureBanner::Update() {
    const bool failing = engine::PlayerPrefs::saveFailing();
    if (banner && banner->activeSelf() != failing) banner->SetActive(failing);
}

}  // namespace game
