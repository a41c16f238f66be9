// A frame of the nine-chest room while chests open: the tap, the chest's shake and bump, its prize shown,
// the coins of a coin prize scattering and flying to the counter, the rest of the game scene's frame and
// the frame's draw lists. Goal: 0.3 ms per frame. The yardstick is the same room with nothing moving.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "content/scenes/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "framework/DbManager.h"
#include "game/level/GameManager.h"
#include "game/rewards/ChestItemUltimate.h"
#include "game/rewards/ChestPrizes.h"
#include "game/rewards/ChestSystemUltimate.h"
#include "game/rewards/KeyPanelController.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFramesTimed = 600;
constexpr int kFramesPerChest = 20;  // a tap every third of a second: the shake and bump overlap the next

// Loads the game scene and opens its chest room on a list of coin prizes. Null when the scene did not load.
game::ChestSystemUltimate* OpenRoom(benchmark::State& state, engine::World& world) {
    engine::Log::SetEcho(false);
    game::RegisterScenes(world);
    if (!world.scenes().LoadSceneNow(game::GAME_SCENE)) {
        state.SkipWithError("the game scene did not load");
        return nullptr;
    }
    world.Step(kFrame);
    std::vector<game::Prize>& rows = game::DbManager::get()->prizes();
    rows.resize(1);
    rows[0].prizeContent = rows[0].prizeContentAfterLoop = "127, 50, 75, 100, 150, 200, 250, 300, 400";
    auto* room = dynamic_cast<game::ChestSystemUltimate*>(game::GameManager::get()->chestSystem.get());
    if (!room) state.SkipWithError("the scene has no chest room");
    return room;
}

void Reopen(game::ChestSystemUltimate& room) {
    engine::PlayerPrefs::SetInt(game::ChestPrizes::CHEST_INDEX, 0);
    engine::PlayerPrefs::SetInt(game::KeyPanelController::CURRENT_KEYS, 3);
    room.OpenPanel(nullptr);
}

void BM_ChestRoomFrameOpeningChests(benchmark::State& state) {
    engine::World world;
    engine::HeadlessBackend backend;
    game::ChestSystemUltimate* room = OpenRoom(state, world);
    if (!room) return;
    Reopen(*room);
    auto step = [&] {
        world.Step(kFrame);
        backend.Render(world);
    };
    for (int i = 0; i < 3; ++i) step();
    int frame = 0;
    int opened = 0;
    engine::Vector2 finger{0};
    const uint64_t before = AllocationCount();
    for (auto _ : state) {
        const int phase = frame++ % kFramesPerChest;
        if (phase == 0) {
            if (room->currentKeys == 0) {
                // A fresh round of nine chests is set up outside the timing: that is the opening, not a
                // frame.
                state.PauseTiming();
                Reopen(*room);
                state.ResumeTiming();
            }
            for (game::ChestItemUltimate* chest : room->chests())
                if (!chest->chestOpened) {
                    finger = chest->GetComponent<engine::RectTransform>()->screenRect().center();
                    break;
                }
            engine::Input::queue().PressButton(finger);
        } else if (phase == 1) {
            engine::Input::queue().ReleaseButton(finger);
            ++opened;
        }
        step();
    }
    ReportAllocations(state, before);
    state.counters["chests"] = opened;
}
BENCHMARK(BM_ChestRoomFrameOpeningChests)->Iterations(kFramesTimed)->Unit(benchmark::kMicrosecond);

void BM_ChestRoomFrameIdle(benchmark::State& state) {
    engine::World world;
    engine::HeadlessBackend backend;
    game::ChestSystemUltimate* room = OpenRoom(state, world);
    if (!room) return;
    Reopen(*room);
    for (int i = 0; i < 3; ++i) world.Step(kFrame);
    const uint64_t before = AllocationCount();
    for (auto _ : state) {
        world.Step(kFrame);
        backend.Render(world);
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_ChestRoomFrameIdle)->Iterations(kFramesTimed)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
