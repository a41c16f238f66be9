// The whole game headless, as `--headless --levels N` plays it: the bot draws, fights, answers the result
// screens, chest rooms and offers through touches, every frame prepared for drawing. Goal: at least 800x
// real time over 100 levels, by the CPU time it takes (`x_real_time`; a shared machine's wall clock also
// counts the time other programs ran, `x_real_time_wall`).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "app/AutoplayBot.h"
#include "app/HeadlessRun.h"
#include "content/ContentPaths.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/storage/AppPaths.h"
#include "framework/DbManager.h"

namespace {

void BM_HeadlessGame(benchmark::State& state) {
    const int levels = static_cast<int>(state.range(0));
    const uint64_t seed = 1;
    const auto data =
        std::filesystem::temp_directory_path() / ("inkguard-bench-headless-" + std::to_string(getpid()));
    engine::Log::SetEcho(false);
    engine::Application::SetDevelopmentBuild(true);
    engine::Application::SetVersion(game::DbManager::kAppVersion);
    engine::AppPaths::SetContentPath(game::ShippedContentPath());
    HeadlessRun total;
    double cpuSeconds = 0;
    int played = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        engine::AppPaths::SetPersistentDataPath(data);
        engine::Random::InitState(seed);
        engine::World world;
        game::StartGame(world);
        AutoplayBot bot({.levels = levels, .seed = seed}, [&played](const std::string&) { ++played; });
        const std::clock_t started = std::clock();
        const HeadlessRun run = HeadlessRun::Play(world, bot, 1.0f / 60, int64_t{levels} * 60 * 120);
        cpuSeconds += static_cast<double>(std::clock() - started) / CLOCKS_PER_SEC;
        if (!bot.finished())
            state.SkipWithError(bot.error().empty() ? "a level did not finish" : bot.error().c_str());
        total.frames += run.frames;
        total.gameSeconds += run.gameSeconds;
        total.wallSeconds += run.wallSeconds;
    }
    std::filesystem::remove_all(data);
    state.counters["levels"] = static_cast<double>(played) / static_cast<double>(state.iterations());
    state.counters["game_s"] = total.gameSeconds / static_cast<double>(state.iterations());
    state.counters["x_real_time"] = cpuSeconds > 0 ? total.gameSeconds / cpuSeconds : 0;
    state.counters["x_real_time_wall"] = total.wallSeconds > 0 ? total.gameSeconds / total.wallSeconds : 0;
    state.counters["us_per_frame"] =
        total.frames > 0 ? 1e6 * total.wallSeconds / static_cast<double>(total.frames) : 0;
}
BENCHMARK(BM_HeadlessGame)->Arg(100)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
