/*
 * Each LateUpdate projects the panel's screen rectangle into the world at a fixed depth and fits
 * the board to it, then hands the panel's colour to the board's material. The placement is worked
 * out afresh from the camera, so the board follows camera moves and layout changes.
 */
#include "game/screens/DrawBoard.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

void DrawBoard::LateUpdate() {
    const auto* rect = GetComponent<engine::RectTransform>();
    auto* image = GetComponent<engine::Image>();
    const engine::Camera* camera = engine::Camera::main();
    if (!board || !rect || !camera) return;
    board->SetActive(true);
    const engine::Rect screen = rect->screenRect();
    const engine::Vector3 low = camera->ScreenToWorldPoint({screen.x, screen.y, depth});
    const engine::Vector3 high =
        camera->ScreenToWorldPoint({screen.x + screen.width, screen.y + screen.height, depth});
    engine::Transform& sheet = board->transform();
    const engine::Transform& view = camera->transform();
    sheet.SetPositionAndRotation((low + high) * 0.5f, view.rotation());
    // A world-space difference mixes width and height once the camera is turned, so the diagonal
    // is first expressed in the camera's own axes.
    const engine::Vector3 span = view.InverseTransformDirection(high - low);
    sheet.SetLocalScale({std::abs(span.x), std::abs(span.y), 1});
    if (image) {
        engine::Color color = image->color;
        if (auto* renderer = board->GetComponent<engine::MeshRenderer>())
            if (engine::MaterialPtr material = renderer->sharedMaterial())
                material->SetColor({color.r, color.g, color.b, 1});
        // The panel itself stays clear; its colour shows on the board.
        color.a = 0;
        // Only alpha changes, so the next LateUpdate still reads the panel's real red, green and
        // blue.
        image->color = color;
    }
}

void DrawBoard::OnDisable() {
    if (board) board->SetActive(false);
}

}  // namespace game
