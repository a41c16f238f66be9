#pragma once

namespace engine {
class GameObject;
}

namespace game {

// A shot of the creature's, as the things in the level it hits see it.
class LevelShot {
public:
    virtual ~LevelShot() = default;
    // Launched and piercing: it passes through what it touches, counting once on each.
    virtual bool PiercesInFlight() const = 0;
    virtual engine::GameObject& shotObject() = 0;
};

}  // namespace game
