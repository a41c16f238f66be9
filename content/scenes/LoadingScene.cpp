/*
 * Builds the loading scene: a plain coloured background, title, tagline, progress bar and
 * localized caption. The database objects come first, then the frame-rate setter and camera, then
 * the canvas. LoadingManager sits on the canvas itself and is given the two bar images, so it is
 * added once both exist.
 */
#include "content/scenes/LoadingScene.h"

#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/AutoLocalizedText.h"
#include "framework/DbManager.h"
#include "framework/SqlManager.h"
#include "services/LoadingManager.h"
#include "services/TargetFrameRate.h"

namespace game {
namespace {
// Both bar images use this: the background takes the full size, the fill only the height.
constexpr engine::Vector2 kBarSize{760, 56};  // canvas units
}

void BuildLoadingScene(engine::Scene& scene) {
    engine::GameObject& database = *engine::GameObject::Create("DbManager", scene);
    database.AddComponent<SqlManager>();
    database.AddComponent<DbManager>();

    engine::GameObject::Create("FrameRate", scene)->AddComponent<TargetFrameRate>();

    auto& camera = *engine::GameObject::Create("Main Camera", scene)->AddComponent<engine::Camera>();
    // The scene places no world objects of its own, so the camera only supplies a flat colour
    // behind the canvas.
    camera.clearFlags = engine::CameraClearFlags::SolidColor;
    camera.backgroundColor = {0.98f, 0.85f, 0.35f, 1};

    engine::GameObject& canvas = widgets::Canvas(scene, "LoadingCanvas");
    widgets::Label(canvas, "Title", "INKGUARD", 150, {0.25f, 0.16f, 0.45f, 1}, {0.5f, 0.62f}, {0, 0},
                   {1000, 220})
        .bold = true;
    widgets::Label(canvas, "Subtitle", "Draw. Rig. Fight.", 60, {0.25f, 0.16f, 0.45f, 0.8f}, {0.5f, 0.55f},
                   {0, 0}, {1000, 100})
        .gameObject()
        .AddComponent<AutoLocalizedText>()
        ->SetLocalizedKey("TAGLINE");
    engine::Image& background =
        widgets::Image(canvas, "BgBar", "Pill", {0.25f, 0.16f, 0.45f, 0.35f}, {0.5f, 0.3f}, {0, 0}, kBarSize);
    // A child of the background, anchored to the middle of its left edge and starting at zero
    // width, so the bar looks empty at first.
    engine::Image& fill = widgets::Image(background.gameObject(), "FillingBar", "Pill", {1.0f, 1.0f, 1.0f, 1},
                                         {0, 0.5f}, {0, 0}, {0, kBarSize.y});
    background.type = engine::Image::Type::Sliced;
    // Slicing keeps the pill's rounded ends from stretching when the width differs from the
    // sprite's.
    fill.type = engine::Image::Type::Sliced;
    engine::Text& caption = widgets::Label(canvas, "LoadingText", "LOADING...", 54, {0.25f, 0.16f, 0.45f, 1},
                                           {0.5f, 0.3f}, {0, -90}, {900, 80});
    // The text given above is only the initial one; the component looks up the wording by this
    // key.
    caption.gameObject().AddComponent<AutoLocalizedText>()->SetLocalizedKey("LOADING");

    auto& loading = *canvas.AddComponent<LoadingManager>();
    loading.bgBar = &background;
    loading.fillingBar = &fill;
}

}  // namespace game
