#pragma once
#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

namespace game {

// The creature written to text and rebuilt from it, as the developer's save and load keys use it.
class LevelCreatureSnapshots {
public:
    // Key-value store entry of the saved creature.
    static constexpr const char* SAVED_MONSTER = "SavedMonster";

    virtual ~LevelCreatureSnapshots() = default;
    virtual std::string SaveCharacter(engine::GameObject& creature) = 0;
    // The rebuilt creature, or null when the text holds none.
    virtual engine::GameObject* LoadCharacter(std::string_view text) = 0;
};

}  // namespace game
