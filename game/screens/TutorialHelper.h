#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace game {

class GameManager;

// Placed on something in a level: while the creature is near it and it is on screen, during the first
// pass through the levels, the finger hint stays on.
class TutorialHelper : public engine::Behaviour {
public:
    ENGINE_COMPONENT(TutorialHelper)

    engine::Ref<GameManager> gManager;  // the scene's when not wired
    bool showsTutorial = true;
    float minDistanceToShowTutorial = 3.5f;  // world units from the creature

    void Update() override;
    // Whether `target` lies outside the open viewport square (0, 1) × (0, 1) of the main camera; without a
    // camera nothing counts as on screen.
    bool IsOutOfScreen(const engine::Transform& target) const;

private:
    GameManager* Manager() const;
};

}  // namespace game
