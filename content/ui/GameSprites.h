#pragma once

namespace game {

// Makes the game's pictures known to Sprite::Get: "Lock", "Key", "Coin", "Heart", "Chest", "Hand", "Brush",
// "Eraser", "Gift", "Video", "Sword", "Skull", "BodyOutline". Safe to call more than once.
void RegisterGameSprites();

}  // namespace game
