#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/creature/BodyPart.h"

namespace game {

class MonsterBodyPart;

// A labelled marker the player drags from the rigging screen onto a stroke.
class BodyMarker : public engine::Behaviour {
public:
    ENGINE_COMPONENT(BodyMarker)

    bool isDragging = false;  // follows the pointer
    BodyPart bodyPart = BodyPart::HEAD;
    engine::Color markerColor = engine::Color::White();  // tint of the stroke it holds
    engine::Ref<MonsterBodyPart> relatedPart;            // the stroke it holds, or none
    engine::Color lastColor;                             // that stroke's colour before the tint
};

}  // namespace game
