#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/screens/ICoinsButton.h"

namespace engine {
class Transform;
}

namespace game {

// The boss loot's coin button: pays the loot's coins through the coin claim.
class LootButtonController : public engine::Behaviour, public ICoinsButton {
public:
    ENGINE_COMPONENT(LootButtonController)

    int32_t totalMoney = 0;  // set by the boss loot panel
    engine::Ref<engine::Transform> moneyPosition;  // the amount's label

    // The coins start at the button; the amount's label goes, the coins take its place.
    engine::Transform& GetCoinPosition() override;
    int32_t GetCurrency() override { return totalMoney; }
    void DisableButton() override;
};

}  // namespace game
