#pragma once
#include <cstdint>

namespace game {

// How a locked shop item is unlocked. The last three are meta methods: the item stays locked until another
// feature (boss loot, the unlock progress, a chest) unlocks it.
enum class Unlock_Type : int32_t { MONEY = 0, VIDEO = 1, BOSS = 2, PROGRESSION = 3, CHEST = 4 };

inline bool IsMetaMethod(Unlock_Type method) {
    return method == Unlock_Type::BOSS || method == Unlock_Type::PROGRESSION || method == Unlock_Type::CHEST;
}

}  // namespace game
