#include "game/rewards/WeaponButton.h"

#include "game/drawing/DrawManager.h"
#include "game/drawing/Weapon.h"

namespace game {

void WeaponButton::SelectItem() {
    DrawManager* draw = DrawManager::get();
    if (draw && weaponPrefab) draw->OnWeaponButtonPressed(*weaponPrefab);
}

}  // namespace game
