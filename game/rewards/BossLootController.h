#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Connection.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Ref.h"
#include "game/level/LevelCollaborators.h"
#include "game/level/RewardCollaborators.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class LootButtonController;
class ShopModule;
class WeaponButton;

// The boss loot panel, shown when the boss of a boss level dies: the level's loot (a weapon or coins) for
// a rewarded video. Declining, or a loot already owned, ends the level as won.
class BossLootController : public engine::Behaviour, public LevelBossLoot {
public:
    ENGINE_COMPONENT(BossLootController)

    engine::Ref<engine::Image> itemIcon;
    engine::Ref<engine::Button> getItButton;
    engine::Ref<engine::Button> noThanksButton;
    engine::Ref<LootButtonController> lootButton;
    engine::Ref<RewardScreens> screens;  // where the coin claim flies and the level is left
    engine::Ref<ShopModule> weaponShop;  // the weapon row whose buttons the loot names
    engine::Ref<engine::Text> lootQuantityText;

    // LevelBossLoot.
    void SetupAndShow() override;

    void OnGetItButtonPress();
    void OnComeFromReward(bool success);
    void OnNoThanksPress();
    void CloseAndContinue();

private:
    friend struct ComponentCopies;  // the copies test sets run-time state to see that a copy keeps it

    engine::NotCopied<bool> shown_;
    engine::NotCopied<bool> videoPending_;
    engine::NotCopied<bool> decided_;  // claimed or declined: a late tap or callback changes nothing
    engine::Connection getItClick_;
    engine::Connection noThanksClick_;

    // Run-time state.
    engine::Ref<WeaponButton> unlockingWeapon;  // the offered weapon, or none
    bool lootIsMoney = false;
    int32_t lootingReward = 0;  // coins
};

}  // namespace game
