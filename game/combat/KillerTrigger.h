#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class Stickman;

// A hit volume on an enemy's weapon or on a trap: it strikes the defender standing in it, once per cooldown.
class KillerTrigger : public engine::Behaviour {
public:
    ENGINE_COMPONENT(KillerTrigger)

    float attack = 1.0f;    // damage per blow
    float cooldown = 1.0f;  // seconds between blows
    // Whose position counts as the attacker's for the knock-back; required on the template.
    engine::Ref<Stickman> stickmanParent;
    bool attackEnabled = false;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;

private:
    engine::Routine Blow(engine::Ref<Stickman> victim);
};

}  // namespace game
