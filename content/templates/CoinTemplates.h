#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

// The collectible coin, the bundle a money block or crate leaves, and the coin effects, built once per
// world into `store` (the world's template store).
struct CoinTemplates {
    engine::GameObject* coin = nullptr;
    engine::GameObject* coinBundle = nullptr;  // three coins in a row
    engine::GameObject* coinPickup = nullptr;  // the sparkle where a coin is collected
    engine::GameObject* coinsBlast = nullptr;  // coins popping up and falling

    static const CoinTemplates& Get(engine::Scene& store);
};

// Turns `coin`, standing on the ground at its origin, into a collectible coin: its look, its trigger and
// its behaviour.
void DressCoin(engine::GameObject& coin);

}  // namespace game
