#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/level/EnemyWave.h"

namespace game {

class PlayerTarget;

// What a level is: it chooses the level bar's icon and the scene's colliders, and a bonus level's coins can
// be collected once. A level file's "kind" sets it.
enum class LevelKind { NORMAL, BONUS, SPECIAL, BOSS };

// The root of a level template: what the level consists of and how it ends.
class LevelView : public engine::Behaviour {
public:
    ENGINE_COMPONENT(LevelView)

    bool playerCannotGoBack = true;
    bool drawCharacter = true;
    bool drawWeapon = false;
    std::vector<EnemyWave> levelWaves;
    std::vector<engine::Ref<PlayerTarget>> playerTargets;
    LevelKind kind = LevelKind::NORMAL;  // a BossLevelView is BOSS
    int32_t levelRewardMultiplier = 3;   // the multiplier button offers levelReward × this
    int32_t levelReward = 20;
    bool isKeepLoseLevel = true;
    float weaponDamageMultiplier = 1.0f;

    void Start() override;
    // The creature was sent into the level.
    void OnCharacterSend();

    void RemoveTarget(PlayerTarget& target);
};

}  // namespace game
