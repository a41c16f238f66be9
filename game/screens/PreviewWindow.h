#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

namespace game {

// The framed square of the draw screen in which the preview camera shows the creature a player may keep:
// the camera draws into the frame's rectangle (following it as it moves or shrinks) and only while the
// frame is shown, so hiding the keep button that holds the frame hides the preview too.
class PreviewWindow final : public engine::Behaviour {
public:
    ENGINE_COMPONENT(PreviewWindow)

    engine::Ref<engine::Camera> previewCamera;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void FitCamera();
};

}  // namespace game
