/*
 * Reads and sets the colours of a stroke's materials and finds the layer for drawn creatures.
 */
#include "game/creature/MonsterBodyPart.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Layers.h"
#include "engine/render/MeshRenderer.h"

namespace game {

engine::Color MonsterBodyPart::TubeColor() const {
    auto* renderer = GetComponent<engine::MeshRenderer>();
    engine::MaterialPtr material = renderer ? renderer->material() : nullptr;
    return material ? material->color() : engine::Color::White();
}

void MonsterBodyPart::SetColorWhole(engine::Color color) {
    for (auto* renderer : gameObject().GetComponentsInChildren<engine::MeshRenderer>(true))
        if (engine::MaterialPtr material = renderer->material()) material->SetColor(color);
}

int MonsterBodyPart::MainCharacterLayer() {
    // Looked up by name on the first call and kept for the rest of the run, so later calls cost no
    // search.
    static const int layer = engine::Layers::NameToLayer("MainCharacter");
    return layer;
}

}  // namespace game
