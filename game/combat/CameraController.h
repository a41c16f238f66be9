#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/level/LevelCollaborators.h"

namespace engine {
class BoxCollider;
class Camera;
class Transform;
class VirtualCamera;
}  // namespace engine

namespace game {

// On the main camera: hands the view to the playground camera, which follows the defender from behind and
// above, and drags an invisible wall along behind the defender so that, where a level forbids it, the
// player cannot walk back. Its camera is the one on-screen tests use.
class CameraController : public engine::Behaviour, public LevelCamera {
public:
    ENGINE_COMPONENT(CameraController)

    // The playground camera's priority while playing: above every other virtual camera of the scene.
    static constexpr int kPlaygroundPriority = 11;

    engine::Ref<engine::VirtualCamera> playgroundCamera;  // wired in the scene
    engine::Ref<engine::BoxCollider> cameraLimits;        // wired in the scene
    float backZOffset = 2;  // world units of the wall beyond the camera's follow distance, >= 0
    engine::Vector3 offset{0};
    engine::Ref<engine::Camera> cam;
    bool backBlockingEnabled = false;

    void Awake() override;
    void Update() override;

    // LevelCamera.
    void SwapToPlaygroundCamera(engine::Transform& defender) override;
    void DisableTargetFollow() override;
    void StopCamera() override { targetCharacter = nullptr; }

private:
    friend struct ComponentCopies;  // the copies test sets run-time state to see that a copy keeps it

    // Run-time state.
    engine::Ref<engine::Transform> targetCharacter;      // the defender being followed
    float lastZPos = -15;  // world z; the wall never goes behind it on a blocking level
};

}  // namespace game
