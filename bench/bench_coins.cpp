// A frame with collected coins flying to the counter: each coin's flight routine and shrink, the counter's
// text and pop, the pickup sparkles and a win's confetti. Goal: under 0.3 ms with 100 coins in flight.
#include <benchmark/benchmark.h>

#include <vector>

#include "content/effects/ParticleLooks.h"
#include "content/templates/CoinTemplates.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/combat/StickmanDefender.h"
#include "game/rewards/CurrencyManager.h"
#include "game/rewards/QuenbyCoin.h"
#include "game/screens/FxManager.h"

namespace {

using engine::GameObject;
constexpr float kFrame = 1.0f / 60;
// Frames timed per batch: the nearest coins arrive after about a second.
constexpr int kFramesPerBatch = 30;

// Holds the scene that is timed: a camera, the coin counter on its canvas, the effects manager, a
// confetti system and a defender with one arm. The constructor builds it once, and Collect then
// starts a new batch of coins for each round of the benchmark.
struct CoinRain {
    engine::World world;
    // Taken from world, which therefore has to be declared before it.
    engine::Scene& scene = world.scenes().GetActiveScene();
    engine::ParticleSystem* confetti = nullptr;
    // The arm's collider, passed to each coin as the thing that touched it.
    engine::BoxCollider* limb = nullptr;

    CoinRain() {
        // Keeps log output off the terminal during the measurement.
        engine::Log::SetEcho(false);
        GameObject& cameraObject = *GameObject::Create("Main Camera", scene);
        cameraObject.tag = "MainCamera";
        cameraObject.transform().SetPositionAndRotation({0, 7, -9}, engine::Euler(28, 0, 0));
        cameraObject.AddComponent<engine::Camera>();

        GameObject& canvas = game::widgets::Canvas(scene, "HUD");
        GameObject& counter = *GameObject::Create("Counter", scene);
        counter.transform().SetParent(&canvas.transform(), false);
        // Stays inactive until currencyText is assigned, so the counter does not become active
        // without its label.
        counter.SetActive(false);
        auto& currency = *counter.AddComponent<game::CurrencyManager>();
        currency.currencyText = &game::widgets::Label(counter, "Coins", "0", 64, engine::Color::White(),
                                                      {0.5f, 0.5f}, {0, 0}, {220, 96});
        counter.SetActive(true);

        GameObject& fxObject = *GameObject::Create("FxManager", scene);
        auto& fx = *fxObject.AddComponent<game::FxManager>();
        const game::CoinTemplates& coins = game::CoinTemplates::Get(world.templates());
        // The pickup effect and the coin come from the world's own templates; Collect copies its
        // coins from the same set.
        fx.coinPickup = coins.coinPickup;
        fx.quenbyCoinPrefab = coins.coin;
        GameObject& confettiObject = *GameObject::Create("Confetti", scene);
        confetti = confettiObject.AddComponent<engine::ParticleSystem>();
        game::particles::Confetti(*confetti);
        // The benchmark starts the confetti itself, once per batch.
        confetti->playOnAwake = false;

        GameObject& defender = *GameObject::Create("Defender", scene);
        defender.AddComponent<game::StickmanDefender>();
        GameObject& arm = *GameObject::Create("Arm", scene);
        arm.transform().SetParent(&defender.transform(), false);
        limb = arm.AddComponent<engine::BoxCollider>();
        // Runs a first frame here, so that the start-up work of the new objects is not part of the
        // timed frames.
        world.Step(kFrame);
    }

    // The coins of the latest batch, kept so that the next Collect can destroy them.
    std::vector<GameObject*> flying;

    // `count` coins lying round the course ahead, all touched at once; the last batch is cleared first.
    void Collect(int count) {
        for (GameObject* coin : flying) engine::Destroy(coin);
        flying.clear();
        // Lets the world take a frame after the clearing, while the benchmark's timer is paused,
        // so this work stays out of the result.
        world.Step(kFrame);
        const GameObject& original = *game::CoinTemplates::Get(world.templates()).coin;
        for (int i = 0; i < count; ++i) {
            // Lays the coins in rows of ten, 1 m apart: coin 23 lies at x = 3 - 4.5 = -1.5, z = 4
            // + 2 = 6, and 100 coins reach from z = 4 to 13.
            const float x = static_cast<float>(i % 10) - 4.5f;
            const float z = 4.0f + static_cast<float>(i / 10);
            GameObject* coin = engine::Instantiate(original, {x, 0, z}, engine::kIdentity);
            coin->SetActive(true);
            // Calls the trigger directly instead of waiting for a physics contact, so that all
            // coins are picked up before the same first frame.
            coin->GetComponent<game::QuenbyCoin>()->OnTriggerEnter(*limb);
            flying.push_back(coin);
        }
    }
};

void BM_FrameWithCoinsFlyingToTheCounter(benchmark::State& state) {
    CoinRain rain;
    const int coins = static_cast<int>(state.range(0));
    int64_t frames = 0;
    for (auto _ : state) {
        // Making the coins and starting the confetti is set-up; only the world's steps below are
        // timed.
        state.PauseTiming();
        rain.Collect(coins);
        rain.confetti->Play();
        state.ResumeTiming();
        for (int frame = 0; frame < kFramesPerBatch; ++frame) rain.world.Step(kFrame);
        // Counts frames over all batches, since one benchmark iteration is 30 frames: 4 iterations
        // make 120 frames, by which the frame counter below divides the time.
        frames += kFramesPerBatch;
    }
    // Marks the run as failed when the total is still 0, as the timing would then describe a scene
    // in which the pickups had no effect. The run without coins is exempt.
    if (coins > 0 && game::CurrencyManager::get()->currentCoins() == 0)
        state.SkipWithError("no coin reached the counter");
    state.counters["coins"] = static_cast<double>(coins);
    // Seconds per frame: the batch's time over its frames.
    state.counters["frame"] = benchmark::Counter(static_cast<double>(frames),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// The run with 0 coins is the baseline: it has the same scene and confetti, so the difference to
// the run with 100 is the cost of the coins.
BENCHMARK(BM_FrameWithCoinsFlyingToTheCounter)->Arg(0)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
