#pragma once

namespace game {

// The window's title.
inline constexpr const char* GAME_TITLE = "Inkguard";

// Tells the engine what the game names: its layers ("MainCharacter" 8, "Projectile" 9, "Enemy" 10,
// "Destroyable" 11) and its pictures. Call before building any scene; calling it again changes nothing.
void RegisterGameContent();

}  // namespace game
