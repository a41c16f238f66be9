#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/level/EnemyWave.h"

namespace game {

class PlayerTarget;

// The root of a level template: what the level consists of and how it ends.
class LevelView : public engine::Behaviour {
public:
    ENGINE_COMPONENT(LevelView)

    static constexpr int32_t BONUS_MULTIPLIER = 5;
    static constexpr int32_t SPECIAL_MULTIPLIER = 4;

    bool playerCannotGoBack = true;
    bool drawCharacter = true;
    bool drawWeapon = false;
    std::vector<EnemyWave> levelWaves;
    std::vector<engine::Ref<PlayerTarget>> playerTargets;
    // Also marks the kind: 5 = bonus level, 4 = special level, anything else = normal.
    int32_t levelRewardMultiplier = 3;
    int32_t levelReward = 20;
    bool isKeepLoseLevel = true;
    float weaponDamageMultiplier = 1.0f;

    bool isBonusLevel() const { return levelRewardMultiplier == BONUS_MULTIPLIER; }
    bool isSpecialLevel() const { return levelRewardMultiplier == SPECIAL_MULTIPLIER; }
    virtual bool isBossLevel() const { return false; }

    void Start() override;
    // The creature was sent into the level.
    void OnCharacterSend();

    void RemoveTarget(PlayerTarget& target);
};

}  // namespace game
