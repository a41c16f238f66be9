#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace game {

// Shows "LEVEL " and the level number the player sees, on the text of its object.
class LevelCaption : public engine::Behaviour {
public:
    ENGINE_COMPONENT(LevelCaption)
    void Start() override;

    // "LEVEL " and `level` in the player's language ("NIVEL 7"); in English where the texts table has no
    // word for it.
    static std::string Caption(int level);
};

}  // namespace game
