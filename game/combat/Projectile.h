#pragma once
#include "engine/core/Behaviour.h"

namespace game {

// Base of everything the defender or an enemy throws or fires. How a shot flies and hits is the attack's
// business; these flags are what the weapon and the hit code share.
class Projectile : public engine::Behaviour {
public:
    ENGINE_COMPONENT(Projectile)

    bool alreadyCollided = false;
    bool isPiercingProjectile = false;
    bool isThrown = false;
};

}  // namespace game
