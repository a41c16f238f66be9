#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// The white sheet behind the strokes. UI is drawn over the 3D view, so an opaque drawing panel would hide
// the strokes and tubes: the panel's image stays clear, and this keeps a flat 3D board in front of the
// camera under the panel's rectangle, in the panel's colour, shown while the panel is.
class DrawBoard : public engine::Behaviour {
public:
    ENGINE_COMPONENT(DrawBoard)

    engine::Ref<engine::GameObject> board;  // a quad with an unlit material of its own
    float depth =
        3.0f;  // world units in front of the camera; behind every stroke (creature strokes lie at 2.2)

    void LateUpdate() override;
    void OnDisable() override;
};

}  // namespace game
