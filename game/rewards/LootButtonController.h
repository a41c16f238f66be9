#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/level/ICoinsButton.h"

namespace engine {
class Button;
}

namespace game {

// The boss-loot panel's coin button: pays the panel's coin amount through a coin claim. The coins start
// from the button itself, and the amount's label goes as they leave.
class LootButtonController : public engine::Behaviour, public ICoinsButton {
public:
    ENGINE_COMPONENT(LootButtonController)

    int32_t totalMoney = 0;                        // coins, set by the boss-loot panel
    engine::Ref<engine::Transform> moneyPosition;  // the amount's label

    // ICoinsButton.
    engine::Transform& GetCoinPosition() override;
    int32_t GetCurrency() override { return totalMoney; }
    void DisableButton() override;
};

}  // namespace game
