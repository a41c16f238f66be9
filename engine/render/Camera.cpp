/*
 * Converts points between world, viewport and screen space, and keeps the camera listed in the
 * RenderRegistry while it is enabled. World and screen conversions meet in viewport space, so each
 * direction is a chain of two steps. Sizes and aspect come from the clipped rect, not the raw one,
 * which keeps projection and picking in agreement when the rect hangs off the screen.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

// Covers a camera destroyed while still listed, which would leave a dangling pointer in the
// registry. The world may already be gone by then, hence the check before using it.
Camera::~Camera() {
    if (registered_ && World::HasCurrent())
        if (auto* registry = World::Current().FindSystem<RenderRegistry>()) registry->Remove(this);
}

void Camera::OnEnable() {
    World::Current().GetSystem<RenderRegistry>().Add(this);
    registered_ = true;
}

void Camera::OnDisable() {
    if (auto* registry = World::Current().FindSystem<RenderRegistry>()) registry->Remove(this);
    registered_ = false;
}

// The list is scanned again on each call, and with several tagged cameras the registry's order
// decides.
Camera* Camera::main() {
    auto* registry = World::Current().FindSystem<RenderRegistry>();
    if (!registry) return nullptr;
    for (Camera* camera : registry->cameras())
        if (camera->gameObject().CompareTag(kMainCameraTag)) return camera;
    return nullptr;
}

namespace {
float ScreenWidth() { return static_cast<float>(World::Current().screenWidth()); }
float ScreenHeight() { return static_cast<float>(World::Current().screenHeight()); }
}  // namespace

ViewportRect Camera::clippedRect() const {
    // Edges are clamped rather than sizes, so x = -0.25 with width 1 becomes x = 0 with width
    // 0.75. A rect wholly off the screen ends up with zero size.
    const float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    const float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f),
                y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(clippedRect().width * ScreenWidth())); }
int Camera::pixelHeight() const {
    return static_cast<int>(std::lround(clippedRect().height * ScreenHeight()));
}

float Camera::aspect() const {
    const ViewportRect r = clippedRect();
    const float w = r.width * ScreenWidth(), h = r.height * ScreenHeight();
    // An empty rect or screen gives 1, which keeps the projection finite.
    return h > 0 && w > 0 ? w / h : 1.0f;
}

Matrix4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // Scale is fixed at 1 so that a scaled object does not distort the view or its depths.
    return glm::inverse(TRS(t.position(), t.rotation(), Vector3(1)));
}

Matrix4 Camera::projectionMatrix() const {
    const float a = aspect();
    if (orthographic) {
        const float h = orthographicSize;
        return glm::orthoLH_NO(-h * a, h * a, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), a, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 view = Vector3(worldToCameraMatrix() * Vector4(world, 1.0f));
    const Vector4 clip = projectionMatrix() * Vector4(view, 1.0f);
    // An orthographic w is 1 and needs no divide; the small-w test guards points level with the
    // eye. In perspective, a point behind the camera comes out mirrored with negative z, so check
    // z before using x and y.
    Vector2 ndc = orthographic || std::abs(clip.w) < 1e-12f ? Vector2(clip) : Vector2(clip) / clip.w;
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, view.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Vector2 ndc{viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f};
    const float depthAlong = viewport.z;
    Vector3 view;
    if (orthographic) {
        view = {ndc.x * orthographicSize * aspect(), ndc.y * orthographicSize, depthAlong};
    } else {
        // Half the view height grows with depth: 60 degrees at depth 10 gives about 5.77, so
        // viewport x = 1 at aspect 2 lies about 11.5 units to the right. At depth 0 each
        // perspective point collapses onto the camera position.
        const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f) * depthAlong;
        view = {ndc.x * halfHeight * aspect(), ndc.y * halfHeight, depthAlong};
    }
    const Transform& t = transform();
    return t.position() + t.rotation() * view;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    const ViewportRect r = clippedRect();
    // The tiny minimum avoids dividing by zero when the clipped rect is empty.
    const float w = std::max(1e-6f, r.width * ScreenWidth()), h = std::max(1e-6f, r.height * ScreenHeight());
    return {(screen.x - r.x * ScreenWidth()) / w, (screen.y - r.y * ScreenHeight()) / h, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    const ViewportRect r = clippedRect();
    return {(r.x + viewport.x * r.width) * ScreenWidth(), (r.y + viewport.y * r.height) * ScreenHeight(),
            viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    // A perspective ray takes its direction from the eye to this point, so a near plane at 0 would
    // leave it without one. Orthographic rays are parallel and use forward instead.
    const Vector3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    if (orthographic) return Ray(nearPoint, transform().forward());
    return Ray(nearPoint, nearPoint - transform().position());
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace engine
