#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Scene;
}  // namespace engine

namespace game {

// An effect template in `store` with one particle system of `look` (recoloured when `colors` is given)
// that plays when placed and removes its object when its particles are gone.
engine::GameObject& OneShotEffect(engine::Scene& store, const std::string& name,
                                  void (*look)(engine::ParticleSystem&), std::vector<engine::Color> colors = {});

}  // namespace game
