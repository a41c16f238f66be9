#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/rewards/ShopButton.h"

namespace game {

class Weapon;

// A palette entry standing for one ready-made weapon. Weapons are never bought with coins: they come free,
// for videos, or from a meta feature; a weapon declined in the unlock progress becomes a one-video item.
class WeaponButton : public ShopButton {
public:
    ENGINE_COMPONENT(WeaponButton)

    engine::Ref<Weapon> weaponPrefab;
    // The weapon was picked: the draw screen arms the creature with it.
    engine::Event<WeaponButton&> OnWeaponSelected;

    void SetupByType() override;
    // The lock (or video sign) shows while the weapon is locked.
    void SetLockImage() override;
    void SelectItem() override { OnWeaponSelected.Invoke(*this); }

protected:
    void StartKind() override;
    void OnUnlockedKind() override;
    bool SoldForCoins() const override { return false; }

private:
    void ShowPicture(bool locked);
};

}  // namespace game
