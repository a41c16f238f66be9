#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/creature/BodyPart.h"

namespace game {

class BodyMarker;

// The component on each drawn stroke's tube: what the rigging decided for it and the colour it was drawn in.
class MonsterBodyPart : public engine::Component {
public:
    ENGINE_COMPONENT(MonsterBodyPart)

    engine::Ref<BodyMarker> asignedMarker;  // the marker holding it during marker rigging, or none
    engine::Color assignedColor;            // the brush colour when it was drawn
    BodyPart bodyPart = BodyPart::HEAD;     // until rigging labels it
    bool isFirstPart = false;               // the first stroke of a drawing

    // The colour of its tube's own material (white without one).
    engine::Color TubeColor() const;
    // Gives the tube's and the caps' own materials `color`.
    void SetColorWhole(engine::Color color);
    // The layer drawn creatures are on.
    static int MainCharacterLayer();
};

}  // namespace game
