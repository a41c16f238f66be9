#pragma once

namespace game {

// What a chest holds: a ready-made weapon, coins, or a brush colour.
enum class PrizeType { SKIN = 0, MONEY = 1, COLOR = 2 };

}  // namespace game
