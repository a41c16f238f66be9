#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
class Text;
}

namespace game {

// Shows "LEVEL " and the level number the player sees, on the text of its object.
class LevelCaption : public engine::Behaviour {
public:
    ENGINE_COMPONENT(LevelCaption)
    void Start() override;

    // "LEVEL " and `level` on `text` in the player's language ("NIVEL 7"), following a language change; in
    // English where the texts table has no row for it.
    static void Show(engine::Text& text, int level);
};

}  // namespace game
