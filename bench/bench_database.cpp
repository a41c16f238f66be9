// The game database: first start (working copy made, tables loaded), warm start, setting look-ups, and
// 100 remote-setting writes in one transaction against 100 single saves (the ratio is printed at the end).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/AppPaths.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/DbManager.h"

namespace {

// Times database start-up, look-ups and writes inside one throwaway directory. The static
// initializer runs on the first call only: it empties the directory, named by process id, then
// sets the data path, version and prefs store. Benchmarks therefore call it before creating a
// manager, directly or through Open. The two write benchmarks leave their mean times in globals,
// which main turns into a ratio before deleting the directory.
const std::filesystem::path& DataDir() {
    static const std::filesystem::path dir = [] {
        auto path =
            std::filesystem::temp_directory_path() / ("inkguard-bench-db-" + std::to_string(getpid()));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        engine::AppPaths::SetPersistentDataPath(path);
        engine::Application::SetVersion(game::DbManager::kAppVersion);
        engine::PlayerPrefs::Open(path / "prefs.json");
        return path;
    }();
    return dir;
}

// The -wal and -shm companions go with the main file, so a fresh copy can't meet a log left by the
// deleted one. Removing a file that does not exist is no error, so the first round passes too.
void RemoveWorkingCopy() {
    for (const char* name : {"cache.tmp", "cache.tmp-wal", "cache.tmp-shm"})
        std::filesystem::remove(DataDir() / name);
}

// A start as the game makes it: the manager's version check and preload, then every table the game reads.
void StartAndLoadTables() {
    // The world is local, so its construction and teardown are part of the measured start.
    engine::World world;
    auto* db = engine::GameObject::Create("DbManager")->AddComponent<game::DbManager>();
    benchmark::DoNotOptimize(db->remoteSettings().size() + db->prizes().size() +
                             db->progressionUnlocks().size() + db->texts().size());
    engine::Log::Clear();
}

void BM_FirstStart(benchmark::State& state) {
    DataDir();
    for (auto _ : state) {
        state.PauseTiming();
        RemoveWorkingCopy();
        state.ResumeTiming();
        StartAndLoadTables();
    }
}
BENCHMARK(BM_FirstStart)->Unit(benchmark::kMicrosecond);

void BM_WarmStart(benchmark::State& state) {
    DataDir();
    // One start before the loop ensures the working copy exists, even when a filter runs this
    // benchmark alone.
    StartAndLoadTables();
    for (auto _ : state) StartAndLoadTables();
}
BENCHMARK(BM_WarmStart)->Unit(benchmark::kMicrosecond);

// The world is a member, so it exists before the constructor body creates the manager in it. The
// raw pointer is for use only while this object lives.
struct Open {
    engine::World world;
    game::DbManager* db;
    Open() {
        DataDir();
        db = engine::GameObject::Create("DbManager")->AddComponent<game::DbManager>();
    }
};

void BM_GetSetting(benchmark::State& state) {
    Open open;
    for (auto _ : state) benchmark::DoNotOptimize(open.db->GetSetting("DatabaseVersion"));
}
BENCHMARK(BM_GetSetting);

void BM_GetIntRemoteSetting(benchmark::State& state) {
    Open open;
    for (auto _ : state)
        benchmark::DoNotOptimize(open.db->GetIntRemoteSetting("Premade_Weapons_Start_Level"));
}
BENCHMARK(BM_GetIntRemoteSetting);

constexpr int kKeys = 100;

// A working copy whose remote-settings table has 100 extra keys to write.
struct HundredKeys : Open {
    std::vector<std::string> names, values;
    HundredKeys() {
        // One transaction covers all the inserts. The library may call a benchmark function
        // several times over the same working copy, so the NOT EXISTS test lets setup repeat
        // without duplicate rows; the name is bound once for each placeholder.
        db->sqlManager()->BeginTransaction();
        for (int i = 0; i < kKeys; ++i) {
            names.push_back("Bench_Key_" + std::to_string(i));
            db->sqlManager()->Execute(
                "INSERT INTO RSettings (name, value) SELECT ?, '0' WHERE NOT EXISTS "
                "(SELECT 1 FROM RSettings WHERE name = ?)",
                {names.back(), names.back()});
        }
        db->sqlManager()->Commit();
        values.assign(kKeys, "0");
    }
    void Next(int round) { values.assign(kKeys, std::to_string(round)); }
};

// Zero means not measured. When a benchmark function is called again with more iterations, the
// later mean replaces the earlier one.
double overrideSeconds = 0, singleSeconds = 0;

// Mean seconds of one write of the hundred keys, with new values each round.
template <typename Write>
double MeanWriteSeconds(benchmark::State& state, HundredKeys& keys, Write write) {
    int round = 0;
    double total = 0;
    for (auto _ : state) {
        // New values are prepared before the clock starts. Round 2 writes "2" over "1", so no
        // round repeats the value of the round before it.
        keys.Next(++round);
        const auto start = std::chrono::steady_clock::now();
        write();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // The mean is per batch, not per key: 0.5 s over 100 rounds gives 0.005 s for a hundred keys.
    return total / static_cast<double>(state.iterations());
}

void BM_OverrideRemoteSettings100(benchmark::State& state) {
    HundredKeys keys;
    overrideSeconds =
        MeanWriteSeconds(state, keys, [&] { keys.db->OverrideRemoteSettings(keys.names, keys.values); });
}
BENCHMARK(BM_OverrideRemoteSettings100)->Unit(benchmark::kMicrosecond);

void BM_SetRemoteSetting100Single(benchmark::State& state) {
    HundredKeys keys;
    singleSeconds = MeanWriteSeconds(state, keys, [&] {
        for (int i = 0; i < kKeys; ++i) keys.db->SetRemoteSetting(keys.names[i], keys.values[i]);
    });
}
BENCHMARK(BM_SetRemoteSetting100Single)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A filter can leave either time at zero; the test then skips the ratio and avoids dividing by
    // zero.
    if (overrideSeconds > 0 && singleSeconds > 0)
        std::printf("100 single saves / one transaction of 100 (wall time per batch): %.1fx\n",
                    singleSeconds / overrideSeconds);
    engine::PlayerPrefs::Close();
    std::filesystem::remove_all(DataDir());
    return 0;
}
