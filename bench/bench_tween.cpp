// Tween system costs: advancing many tweens, a typical frame, and heap allocations in steady frames.
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

namespace {
using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

// Times the tween stage alone, without the rest of a world step, so the result is the cost of
// advancing plain float tweens.
void BM_FloatTweens(benchmark::State& state) {
    World world;
    const int count = static_cast<int>(state.range(0));
    // Sized once and not touched again: the getters and setters keep a reference to this vector
    // and their own copy of the index.
    std::vector<float> values(count);
    for (int i = 0; i < count; ++i)
        Tween::To([&values, i] { return values[i]; }, [&values, i](float v) { values[i] = v; }, 1.0f,
                  0.5f + 0.001f * i)
            .SetLoops(-1, LoopType::Yoyo)
            .SetEase(Ease::InOutSine);
    TweenSystem& system = TweenSystem::get();
    // One full frame goes by before the allocation count is read, which keeps first-frame work out
    // of the steady figures.
    world.Step(kFrame);
    const uint64_t before = AllocationCount();
    for (auto _ : state) system.Run(FrameStage::Tweens, kFrame);
    ReportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * count);
    state.SetLabel("items = tweens advanced one frame");
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_FloatTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same measurement with transforms as targets: odd objects move and even ones scale with an
// ease, half of each.
void BM_TransformTweens(benchmark::State& state) {
    World world;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        Transform& t = GameObject::Create("Coin")->transform();
        if (i % 2)
            TweenMove(t, {0, 1, static_cast<float>(i)}, 0.7f).SetLoops(-1, LoopType::Yoyo);
        else
            TweenScale(t, 1.2f, 0.4f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutQuad);
    }
    TweenSystem& system = TweenSystem::get();
    world.Step(kFrame);
    const uint64_t before = AllocationCount();
    for (auto _ : state) system.Run(FrameStage::Tweens, kFrame);
    ReportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * count);
    state.SetLabel("items = transform tweens advanced one frame");
}
BENCHMARK(BM_TransformTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A behaviour with very little work of its own, so that the frame benchmark mostly shows what
// calling Update costs. It turns 90 degrees a second, 1.5 per frame.
class Spinner : public Behaviour {
public:
    ENGINE_COMPONENT(Spinner)
    float angle = 0;
    void Update() override {
        angle += 90.0f * kFrame;
        // Keeps the angle from growing without end: 359 plus 1.5 is 360.5, which becomes 0.5.
        if (angle > 360.0f) angle -= 360.0f;
    }
};

// The goal frame: 1,000 behaviours with an Update and 1,000 running tweens (moves, scales, a heartbeat
// sequence per 50 objects), the whole World::Step.
void BM_Frame1000Behaviours1000Tweens(benchmark::State& state) {
    World world;
    int tweens = 0;
    for (int i = 0; i < 1000; ++i) {
        GameObject* object = GameObject::Create("Enemy");
        object->AddComponent<Spinner>();
        Transform& t = object->transform();
        // Of 1,000 objects, 20 get a heartbeat sequence, 500 a scale and 480 a move. A sequence
        // counts as one tween although it holds three.
        if (i % 50 == 0) {
            Sequence beat = Sequence::Create();
            beat.Append(TweenScale(t, 1.1f, 0.1f))
                .Append(TweenScale(t, 1.05f, 0.1f))
                .Append(TweenScale(t, 1.0f, 0.1f));
            // Three steps of 0.1 s and a pause of 0.7 s make a beat of one second.
            beat.AppendInterval(0.7f).SetLoops(-1);
        } else if (i % 2) {
            // Relative, so y grows by 0.02 from the current scale; as an absolute target this
            // would shrink x and z to 0.
            TweenScale(t, Vector3{0, 0.02f, 0}, 0.3f).SetRelative().SetLoops(-1, LoopType::Yoyo);
        } else {
            TweenLocalMoveY(t, 0.5f, 0.6f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
        }
        ++tweens;
    }
    for (int i = 0; i < 3; ++i) world.Step(kFrame);
    const uint64_t before = AllocationCount();
    for (auto _ : state) world.Step(kFrame);
    ReportAllocations(state, before);
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("items = frames; goal < 0.1 ms");
    benchmark::DoNotOptimize(tweens);
}
BENCHMARK(BM_Frame1000Behaviours1000Tweens)->Unit(benchmark::kMicrosecond);

// Creation and completion churn: a short tween made and finished every frame, as UI effects do.
void BM_TweenCreateAndFinish(benchmark::State& state) {
    World world;
    Transform& t = GameObject::Create("Button")->transform();
    const uint64_t before = AllocationCount();
    for (auto _ : state) {
        // With a duration of 0 the tween finishes in the step right after it, so none pile up
        // between iterations. The empty callback makes completion go through its callback as well.
        TweenScale(t, 1.25f, 0.0f).OnComplete([] {});
        world.Step(kFrame);
    }
    ReportAllocations(state, before, "allocs/tween");
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("items = tweens created, run and recycled");
}
BENCHMARK(BM_TweenCreateAndFinish)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
