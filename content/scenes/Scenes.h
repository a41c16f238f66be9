#pragma once

namespace engine {
class World;
}

namespace game {

inline constexpr int GAME_SCENE = 1;

// Registers the game's scenes with the world's scene manager, by build index.
void RegisterScenes(engine::World& world);
// Registers the game's content and scenes and starts the game as a player launches it: the loading scene first.
void StartGame(engine::World& world);

}  // namespace game
