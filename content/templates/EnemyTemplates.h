#pragma once
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

// The enemy templates that level files name by type ("StickmanEnemy", "StickmanEnemyBlob", ...): red
// stick figures, each variant in its own colour and size, with body, agent, health bar and death effect.
// Built once per world, on first use, into the world's template store.
class EnemyTemplates {
public:
    // The template of `type`, or null for a name no template has.
    static engine::GameObject* Find(const std::string& type);
    // Every type that Find knows, in a stable order.
    static std::vector<std::string> Types();
    // The bullet the enemy guns fire.
    static engine::GameObject* Bullet();
};

}  // namespace game
