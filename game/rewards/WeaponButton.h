#pragma once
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

    void SetupByType() override;
    // The lock (or video sign) shows while the weapon is locked.
    void SetLockImage() override;
    void SelectItem() override;

protected:
    void StartKind() override;
    void OnUnlockedKind() override;
    bool SoldForCoins() const override { return false; }

private:
    void ShowPicture(bool locked);
};

}  // namespace game
