#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"

namespace game {

// One look for a decoration: the materials it may wear.
struct EnvironmentMaterials {
    std::vector<engine::MaterialPtr> posibleMaterials;
};

// Decoration whose material changes with the template index of the level.
class MaterialPlaceholder : public engine::Behaviour {
public:
    ENGINE_COMPONENT(MaterialPlaceholder)

    std::vector<EnvironmentMaterials> environments;

    void Start() override;
};

}  // namespace game
