#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace game {

// A gate across the course that its guards hold shut: it opens once the waves up to `opensAfterWave` have
// come and no enemy stands on its near side, and once `opensAfterKills` enemies have fallen in the level.
// Running past a fight ends at its bars; the bars sink into the ground when the last guard falls.
class GuardedGate : public engine::Behaviour {
public:
    ENGINE_COMPONENT(GuardedGate)

    int opensAfterWave = 0;   // from 0; -1: only the kills count
    int opensAfterKills = 0;  // enemies fallen in the level; 0: only the wave counts
    float sinkSeconds = 0.6f;
    float sinkDepth = 2.5f;                    // metres: the bars' height, so that they go under the floor
    engine::Ref<engine::Transform> bars;       // what sinks
    engine::Ref<engine::Collider> blocker;     // what holds the way shut
    engine::Event<> OnOpened;

    bool isOpen() const { return open_; }
    void Update() override;

private:
    bool GuardsDown() const;
    void Open();

    bool open_ = false;
};

}  // namespace game
