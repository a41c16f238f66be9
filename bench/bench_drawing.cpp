// A frame of the draw screen while the finger draws: the input, the stroke line growing by a point, the
// ink gauge, the rest of the game scene's frame and the frame's draw lists. Goal: 0.2 ms per frame. The
// argument is how many points the stroke already has, so the per-point growth shows.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "content/scenes/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/creature/DrawManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFramesTimed = 400;  // the stroke grows by this many points while timed

engine::Vector2 OnPanel(float u, float v) {
    const engine::Rect rect =
        engine::GameObject::Find("Draw Panel")->GetComponent<engine::RectTransform>()->screenRect();
    return {rect.x + u * rect.width, rect.y + v * rect.height};
}

// The pointer's place at frame `i`: back and forth across the panel in small steps, so every frame adds a
// point and the stroke never leaves the panel.
engine::Vector2 Finger(int i) {
    const int leg = i % 400;
    const float t = (leg < 200 ? leg : 400 - leg) / 200.0f;
    return OnPanel(0.2f + 0.6f * t, 0.3f + 0.0004f * static_cast<float>(i % 1000));
}

// Loads the game scene and taps to start, so the draw screen is up. False when the scene did not load.
bool OpenDrawScreen(benchmark::State& state, engine::World& world, engine::HeadlessBackend& backend) {
    engine::Log::SetEcho(false);
    game::RegisterScenes(world);
    if (!world.scenes().LoadSceneNow(game::GAME_SCENE)) {
        state.SkipWithError("the game scene did not load");
        return false;
    }
    auto step = [&] {
        world.Step(kFrame);
        backend.Render(world);
    };
    for (int i = 0; i < 3; ++i) step();
    const engine::Vector2 start = engine::GameObject::Find("Tap To Start")
                                      ->GetComponent<engine::RectTransform>()
                                      ->screenRect()
                                      .center();
    engine::Input::queue().PressButton(start);
    step();
    engine::Input::queue().ReleaseButton(start);
    for (int i = 0; i < 3; ++i) step();
    return true;
}

void BM_DrawScreenFrameWhileDrawing(benchmark::State& state) {
    engine::World world;
    engine::HeadlessBackend backend;
    if (!OpenDrawScreen(state, world, backend)) return;
    auto step = [&] {
        world.Step(kFrame);
        backend.Render(world);
    };
    game::DrawManager& draw = *game::DrawManager::get();
    draw.inkLimit = 1e9f;  // ink must not end the stroke

    int frame = 0;
    engine::Input::queue().PressButton(Finger(frame++));
    step();
    const int existing = static_cast<int>(state.range(0));
    while (frame <= existing) {
        engine::Input::queue().MovePointer(Finger(frame++));
        step();
    }
    const uint64_t before = AllocationCount();
    for (auto _ : state) {
        engine::Input::queue().MovePointer(Finger(frame++));
        step();
    }
    ReportAllocations(state, before);
    state.counters["points"] = draw.StrokeLine() ? draw.StrokeLine()->positionCount() : 0;
    if (!draw.IsDrawing()) state.SkipWithError("the stroke ended while timed");
}
BENCHMARK(BM_DrawScreenFrameWhileDrawing)
    ->Arg(0)
    ->Arg(500)
    ->Arg(2000)
    ->Iterations(kFramesTimed)
    ->Unit(benchmark::kMicrosecond);

// The same screen with the finger up: the yardstick for what the stroke adds.
void BM_DrawScreenFrameIdle(benchmark::State& state) {
    engine::World world;
    engine::HeadlessBackend backend;
    if (!OpenDrawScreen(state, world, backend)) return;
    const uint64_t before = AllocationCount();
    for (auto _ : state) {
        world.Step(kFrame);
        backend.Render(world);
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_DrawScreenFrameIdle)->Iterations(kFramesTimed)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
