#pragma once
#include "engine/core/Behaviour.h"

namespace game {

// Shows "LEVEL " and the level number the player sees, on the text of its object.
class LevelCaption : public engine::Behaviour {
public:
    ENGINE_COMPONENT(LevelCaption)
    void Start() override;
};

}  // namespace game
