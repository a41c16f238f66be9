// CPU time to prepare one frame of a typical level for drawing: the 3D draw list (about 200 renderers:
// course, walls, placed objects, ten stick-figure enemies, a stroke and effects) and the UI layout (HUD,
// level bar, buttons, texts), with the draw calls a backend makes for it (`draw_calls`).
// BM_PrepareFrame builds such a frame by hand; BM_PrepareGameSceneFrame is the shipped game scene with the
// first level, its HUD, the defender and ten enemies from their templates; BM_PrepareFightFrame the same
// scene in a fight of 100 or 300 enemies, and BM_DrawFightFrame draws that fight in an offscreen window.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/ContentPaths.h"
#include "content/GameContent.h"
#include "content/effects/ParticleLooks.h"
#include "content/scenes/Scenes.h"
#include "content/templates/EnemyTemplates.h"
#include "content/templates/StickFigure.h"
#include "game/combat/EnemyController.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/AppPaths.h"
#include "engine/storage/PlayerPrefs.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/SdlGlBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"

namespace {
using namespace engine;

// Creates one renderer. The parent is attached before the position and scale are set, so both
// count in the parent's space; without a parent they are world values.
GameObject* Shape(PrimitiveType type, Vector3 position, Vector3 scale, MaterialPtr material,
                  Transform* parent = nullptr) {
    auto* o = GameObject::Create(Primitives::Name(type));
    if (parent) o->transform().SetParent(parent, false);
    o->transform().SetLocalPosition(position);
    o->transform().SetLocalScale(scale);
    o->AddComponent<MeshFilter>()->sharedMesh = Primitives::GetMesh(type);
    o->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    return o;
}

// Creates one image under a parent. The position is an offset from the anchor, so a widget
// anchored at the top edge needs a negative y to come down into view.
GameObject* Widget(Transform* parent, Vector2 anchor, Vector2 position, Vector2 size, const char* sprite) {
    auto* o = GameObject::Create("Widget");
    o->transform().SetParent(parent, false);
    o->AddComponent<RectTransform>()->Place(anchor, position, size);
    o->AddComponent<Image>()->sprite = Sprite::Get(sprite);
    return o;
}

// Adds 180 mesh renderers: 8 floor tiles, 32 wall pieces, 30 coins and 11 parts for each of 10
// enemies. The stroke and the confetti bring it to 182. Changing a loop bound here changes what
// the timings mean.
void BuildLevel() {
    auto* camera = GameObject::Create("Camera");
    camera->tag = "MainCamera";
    camera->transform().SetPosition({0, 6, -10});
    camera->transform().SetEulerAngles({28, 0, 0});
    camera->AddComponent<Camera>();
    GameObject::Create("Sun")->AddComponent<Light>()->transform().SetEulerAngles({50, -30, 0});

    auto floor = MakeMaterial("Floor", {0.93f, 0.94f, 0.96f, 1});
    auto wall = MakeMaterial("Wall", {0.75f, 0.8f, 0.9f, 1});
    auto red = MakeMaterial("Enemy", {0.9f, 0.15f, 0.15f, 1});
    auto gold = MakeMaterial("Coin", {1, 0.8f, 0.2f, 1});
    // The one material of the five with an alpha below 1. The ten shadow quads use it, so the
    // level has see-through meshes as well as solid ones.
    auto glass = MakeMaterial("Shadow", {0, 0, 0, 0.25f});
    for (int i = 0; i < 8; ++i) Shape(PrimitiveType::Plane, {0, 0, i * 10.0f}, {0.6f, 1, 1}, floor);
    // Wall pieces are scaled to 5 along z and placed 5 apart, so each side forms one continuous
    // wall.
    for (int i = 0; i < 16; ++i) {
        Shape(PrimitiveType::Cube, {-3.2f, 0.25f, i * 5.0f}, {0.4f, 0.5f, 5}, wall);
        Shape(PrimitiveType::Cube, {3.2f, 0.25f, i * 5.0f}, {0.4f, 0.5f, 5}, wall);
    }
    for (int i = 0; i < 30; ++i)
        Shape(PrimitiveType::Cylinder, {(i % 5) - 2.0f, 0.5f, 5 + i * 2.0f}, {0.5f, 0.05f, 0.5f}, gold);
    // Enemies stand in three lanes at x = -1, 0 and 1, from z = 8 to z = 35. Their parts are
    // children of the body object, so the offsets below are measured from its feet.
    for (int e = 0; e < 10; ++e) {
        auto* body = GameObject::Create("Enemy");
        body->transform().SetPosition({(e % 3) - 1.0f, 0, 8 + e * 3.0f});
        Shape(PrimitiveType::Sphere, {0, 1.7f, 0}, {0.4f, 0.4f, 0.4f}, red, &body->transform());
        // Nine capsules in three columns, each 0.12 higher than the one before. The last, b = 8,
        // sits at (0.2, 1.26, 0).
        for (int b = 0; b < 9; ++b)
            Shape(PrimitiveType::Capsule, {(b % 3) * 0.2f - 0.2f, 0.3f + b * 0.12f, 0}, {0.1f, 0.3f, 0.1f},
                  red, &body->transform());
        Shape(PrimitiveType::Quad, {0, 0.01f, 0}, {0.8f, 0.8f, 1}, glass, &body->transform());
    }
    auto* stroke = GameObject::Create("Stroke")->AddComponent<LineRenderer>();
    std::vector<Vector3> points;
    for (int i = 0; i < 200; ++i)
        points.push_back({std::cos(i * 0.05f), 1 + std::sin(i * 0.07f), 2 + i * 0.01f});
    stroke->SetPositions(points);
    auto* fx = GameObject::Create("Confetti")->AddComponent<ParticleSystem>();
    // Sets up the particle system, so it has to come before Play().
    game::particles::Confetti(*fx);
    fx->Play();

    // The canvas ends up with 26 drawn elements: 19 images and 7 texts. Objects are parented under
    // its transform, directly or through another widget.
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    Transform* root = &canvas->transform();
    auto* top = Widget(root, {0.5f, 1}, {0, -60}, {1000, 160}, "RoundedRect");
    for (int b = 0; b < 5; ++b) {
        auto* bubble = Widget(&top->transform(), {0.5f, 0.5f}, {(b - 2) * 170.0f, 0}, {120, 120}, "Circle");
        Widget(&bubble->transform(), {0.5f, 0.5f}, {0, 0}, {70, 70}, b == 4 ? "Skull" : "Star");
    }
    auto* caption = GameObject::Create("Caption");
    caption->transform().SetParent(root, false);
    caption->AddComponent<RectTransform>()->Place({0.5f, 1}, {0, -260}, {800, 120});
    caption->AddComponent<Text>()->text = "LEVEL 12";
    for (int i = 0; i < 6; ++i) {
        // The remainder picks the column and the integer division picks the row. Button 4 has
        // column 1 and row 1, so it lands at (0, 320) from the bottom centre.
        auto* button = Widget(root, {0.5f, 0}, {(i % 3 - 1) * 340.0f, 120.0f + (i / 3) * 200.0f}, {300, 160},
                              "RoundedRect");
        // Widget() leaves the image type at its default, so slicing is switched on here for the
        // buttons alone.
        button->GetComponent<Image>()->type = Image::Type::Sliced;
        button->AddComponent<Button>();
        auto* label = GameObject::Create("Label");
        label->transform().SetParent(&button->transform(), false);
        label->AddComponent<RectTransform>()->Stretch();
        label->AddComponent<Text>()->text = "CONTINUE";
    }
    // Anchored to the top right corner, so both offsets are negative to bring it inside the
    // screen.
    auto* coins = Widget(root, {1, 1}, {-40, -220}, {260, 90}, "Pill");
    Widget(&coins->transform(), {0, 0.5f}, {10, 0}, {70, 70}, "Coin");
}

// The CPU side of drawing one frame of the world as it stands: the 3D and UI draw lists.
void MeasureFramePreparation(benchmark::State& state) {
    SceneDrawList scene;
    UiDrawList ui;
    for (auto _ : state) {
        BuildSceneDrawList(scene);
        BuildUiDrawList(ui);
        benchmark::DoNotOptimize(scene.cameras.data());
        benchmark::DoNotOptimize(ui.items.data());
    }
    state.counters["draw_calls"] = scene.drawCalls() + ui.drawCalls(scene.batchDraws);
    state.counters["meshDraws"] =
        static_cast<double>(scene.cameras[0].opaque.size() + scene.cameras[0].transparent.size());
    state.counters["culled"] = scene.culled;
    state.counters["widgets"] = static_cast<double>(ui.items.size());
}

void BM_PrepareFrame(benchmark::State& state) {
    World world({.screenWidth = 540, .screenHeight = 960});
    game::RegisterGameContent();
    BuildLevel();
    world.Step(1.0f / 60);
    MeasureFramePreparation(state);
}
BENCHMARK(BM_PrepareFrame)->Unit(benchmark::kMicrosecond);

// Runs `measure` (which makes its world) with the shipped content and a fresh data folder.
template <typename Measure>
void InGameScene(Measure measure) {
    const auto data = std::filesystem::temp_directory_path() / ("inkguard-bench-" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    Log::SetEcho(false);
    AppPaths::SetContentPath(game::ShippedContentPath());
    AppPaths::SetPersistentDataPath(data);
    PlayerPrefs::Open(data / "prefs.json");
    measure();
    PlayerPrefs::Close();
    std::filesystem::remove_all(data);
}

void BM_PrepareGameSceneFrame(benchmark::State& state) {
    InGameScene([&] {
        World world({.screenWidth = 540, .screenHeight = 960});
        game::RegisterGameContent();
        game::RegisterScenes(world);
        if (!world.scenes().LoadSceneNow(game::GAME_SCENE)) state.SkipWithError("no such scene");
        world.Step(1.0f / 60);
        Instantiate(*game::StickFigure::BuildDefender())->transform().SetPosition({0, 0, 2});
        GameObject* enemy = game::StickFigure::BuildEnemyBody();
        for (int e = 0; e < 10; ++e)
            Instantiate(*enemy)->transform().SetPosition({(e % 3) * 2.0f - 2, 0, 10 + e * 3.0f});
        world.Advance(0.5f);
        MeasureFramePreparation(state);
    });
}
BENCHMARK(BM_PrepareGameSceneFrame)->Unit(benchmark::kMicrosecond);

// A fight in the shipped game scene, seen from the playground camera: the first level's course, the
// creature and `enemies` enemies from the level's own template (bodies, shadows and health bars) crowding
// the view around it, as the fight frame test draws it.
bool BuildFight(World& world, int enemies) {
    game::RegisterGameContent();
    game::RegisterScenes(world);
    if (!world.scenes().LoadSceneNow(game::GAME_SCENE)) return false;
    world.Step(1.0f / 60);
    GameObject* creature = Instantiate(*game::StickFigure::BuildDefender());
    creature->transform().SetPosition({0.4f, 0, 11});
    for (auto* renderer : creature->GetComponentsInChildren<MeshRenderer>())
        renderer->occludedColor = {0.3f, 0.6f, 1.0f, 0.75f};
    auto* playground = GameObject::Find("Playground Camera")->GetComponent<VirtualCamera>();
    playground->follow = playground->lookAt = &creature->transform();
    playground->priority = 11;
    const GameObject& original = *game::EnemyTemplates::Find("StickmanEnemy");
    for (int e = 0; e < enemies; ++e)
        game::EnemyController::get()->SpawnEnemy(original, {(e % 10) * 0.9f - 4, 0, 8 + (e / 10) * 1.2f});
    world.Advance(3);
    return true;
}

void BM_PrepareFightFrame(benchmark::State& state) {
    InGameScene([&] {
        World world({.screenWidth = 540, .screenHeight = 960});
        if (!BuildFight(world, static_cast<int>(state.range(0)))) return state.SkipWithError("no such scene");
        MeasureFramePreparation(state);
    });
}
BENCHMARK(BM_PrepareFightFrame)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

// The whole frame drawn in an offscreen window, with the window's own count of draw calls. Its CPU time is
// this thread's (the draw lists and the OpenGL calls); the wall time includes Mesa's software rasteriser.
void BM_DrawFightFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    InGameScene([&] {
        World world;
        SdlGlBackend backend({.width = 540, .height = 960, .title = "bench", .resizable = false, .vsync = false});
        if (!backend.ok()) return state.SkipWithError("no OpenGL 3.3 context");
        backend.PumpEvents(world);
        if (!BuildFight(world, static_cast<int>(state.range(0)))) return state.SkipWithError("no such scene");
        for (auto _ : state) {
            backend.Render(world);
            backend.Present();
        }
        state.counters["draw_calls"] = backend.drawCalls();
    });
}
BENCHMARK(BM_DrawFightFrame)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
