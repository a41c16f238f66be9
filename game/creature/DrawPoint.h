#pragma once
#include "engine/core/Component.h"
#include "game/creature/BodyPart.h"

namespace game {

// One limb point of the defender's skeleton that drawn strokes are hung on.
class DrawPoint : public engine::Component {
public:
    ENGINE_COMPONENT(DrawPoint)

    BodyPart bodyPart = BodyPart::TORSO;
};

}  // namespace game
