#pragma once
#include "engine/core/Ref.h"
#include "game/rewards/ShopButton.h"

namespace game {

class Weapon;

// A palette entry standing for one ready-made weapon.
class WeaponButton : public ShopButton {
public:
    ENGINE_COMPONENT(WeaponButton)

    engine::Ref<Weapon> weaponPrefab;

    void SelectItem() override;
};

}  // namespace game
