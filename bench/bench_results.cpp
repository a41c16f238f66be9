// The end of a level. A frame of the win sequence with 100 coins flying to the counter (ten screens each
// paying a claim of ten coins) and the confetti shower playing: goal under 0.3 ms. The result panels built
// and shown, up to the frame the win panel comes in with its buttons: goal under 1 ms.
#include <benchmark/benchmark.h>

#include <vector>

#include "content/ui/ResultPanels.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "game/rewards/CurrencyManager.h"
#include "game/rewards/NoThanksController.h"
#include "game/screens/FxManager.h"
#include "game/screens/UIManager.h"

namespace {

using engine::GameObject;
constexpr float kFrame = 1.0f / 60;

// A scene with the camera, the effects manager and the coin counter the claims fly to.
struct ResultsStage {
    engine::World world;
    game::FxManager* fx = nullptr;

    ResultsStage() {
        engine::Log::SetEcho(false);
        engine::Scene& scene = world.scenes().GetActiveScene();
        GameObject& camera = *GameObject::Create("Main Camera", scene);
        camera.AddComponent<engine::Camera>();
        fx = GameObject::Create("FxManager", scene)->AddComponent<game::FxManager>();
        GameObject& canvas = game::widgets::Canvas(scene, "Counter");
        engine::Image& icon =
            game::widgets::Image(canvas, "Coin Icon", "Coin", engine::Color::White(), {1, 1}, {-60, -60}, {90, 90});
        auto& coins = *GameObject::Create("Coins", scene)->AddComponent<game::CurrencyManager>();
        coins.currencyImage = &icon;
        world.Step(kFrame);
    }

    // A screen manager with its result panels; the confetti hangs on the effects manager.
    game::UIManager& BuildScreens() {
        engine::Scene& scene = world.scenes().GetActiveScene();
        auto& screens = *GameObject::Create("UIManager", scene)->AddComponent<game::UIManager>();
        const game::ResultPanels panels = game::ResultPanels::Build(scene, screens);
        fx->confetiShower = panels.confettiShower;
        return screens;
    }

    void DestroyScreens(game::UIManager& screens) {
        for (GameObject* root : {&screens.gameObject(), screens.screenRoot.get(),
                                 &screens.loadingScreen->transform().root().gameObject(),
                                 &screens.backgroundFader->transform().root().gameObject(), fx->confetiShower.get()})
            engine::Destroy(root);
    }
};

void BM_WinSequenceFrameWith100CoinsFlying(benchmark::State& state) {
    ResultsStage stage;
    std::vector<game::UIManager*> screens;
    for (int i = 0; i < 10; ++i) screens.push_back(&stage.BuildScreens());
    // A claim's coins scatter for 0.2 s and then fly for 0.3 to 0.8 s: frames are timed while all fly.
    constexpr int kFlyingFrames = 18;
    int frame = kFlyingFrames;
    for (auto _ : state) {
        if (frame == kFlyingFrames) {
            state.PauseTiming();
            for (game::UIManager* screen : screens) stage.DestroyScreens(*screen);
            stage.world.Step(kFrame);
            screens.clear();
            for (int i = 0; i < 10; ++i) {
                game::UIManager& screen = stage.BuildScreens();
                screen.ShowResultsPanel(true);
                screens.push_back(&screen);
            }
            stage.world.Advance(1.1f);
            for (game::UIManager* screen : screens)
                screen->ClaimCoins(*screen->rewardButton->GetComponent<game::NoThanksController>());
            stage.world.Advance(0.22f);
            int flying = 0;
            for (const auto& object : stage.world.scenes().GetActiveScene().objects())
                flying += object->name == "Flying Coin(Clone)" && object->activeInHierarchy();
            if (flying != 100) state.SkipWithError("not 100 coins in flight");
            frame = 0;
            state.ResumeTiming();
        }
        stage.world.Step(kFrame);
        ++frame;
    }
}
BENCHMARK(BM_WinSequenceFrameWith100CoinsFlying)->Unit(benchmark::kMicrosecond);

void BM_ResultPanelsBuildAndShow(benchmark::State& state) {
    ResultsStage stage;
    for (auto _ : state) {
        game::UIManager& screens = stage.BuildScreens();
        screens.ShowResultsPanel(true);
        stage.world.Step(kFrame);
        state.PauseTiming();
        // The win panel comes a second after the backdrop.
        stage.world.Advance(1.0f - 2 * kFrame);
        state.ResumeTiming();
        stage.world.Step(kFrame);
        stage.world.Step(kFrame);
        state.PauseTiming();
        if (!screens.winResultsPanel->activeInHierarchy()) state.SkipWithError("the win panel did not come");
        stage.DestroyScreens(screens);
        stage.world.Step(kFrame);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ResultPanelsBuildAndShow)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
