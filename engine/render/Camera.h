#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Ray.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// The part of the screen a camera draws into, in fractions of the screen from the bottom left.
struct ViewportRect {
    float x = 0, y = 0;
    float width = 1, height = 1;  // > 0
};

// A view of the 3D world onto its `rect` of the world's (virtual) screen. Left-handed: the camera looks
// along its transform's forward (+z). Screen points are pixels of the whole screen with (0,0) at the
// bottom left; viewport points run from (0,0) to (1,1) across the camera's rect; the z of a point is its
// depth in world units along the camera's forward.
class Camera final : public Component {
public:
    ENGINE_COMPONENT(Camera)
    Camera() = default;
    Camera(const Camera&) = default;
    ~Camera() override;

    // The first enabled camera on an active object tagged "MainCamera", or null.
    static Camera* main();
    static constexpr const char* kMainCameraTag = "MainCamera";

    float fieldOfView = 60.0f;   // vertical, degrees, (0, 180)
    float nearClipPlane = 0.3f;  // world units, > 0
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height in world units
    float depth = 0.0f;             // cameras draw in increasing depth
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    int cullingMask = ~0;  // layers drawn
    ViewportRect rect;     // clipped to the screen when used

    float aspect() const;  // width / height of the camera's part of the screen
    ViewportRect clippedRect() const;
    int pixelWidth() const;  // of the camera's part of the screen
    int pixelHeight() const;

    Matrix4 worldToCameraMatrix() const;
    Matrix4 projectionMatrix() const;  // clip space with z in [-1, 1]

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // Rays start on the near plane.
    Ray ViewportPointToRay(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    NotCopied<bool> registered_;
};

}  // namespace engine
