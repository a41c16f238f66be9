#pragma once
#include "engine/core/Component.h"
#include "game/creature/BodyPart.h"

namespace game {

class StickmanDefender;

// One limb point of the defender's skeleton that drawn strokes are hung on.
class DrawPoint : public engine::Component {
public:
    ENGINE_COMPONENT(DrawPoint)

    BodyPart bodyPart = BodyPart::TORSO;
};

// Attach point `index` of the defender's list, or null when it is missing.
DrawPoint* AttachPointOf(const StickmanDefender& defender, int index);

}  // namespace game
