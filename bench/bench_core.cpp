// Engine core costs: scene reloads, Instantiate, routines, a frame of behaviours, a key-value store write.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "AllocationCounter.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/storage/AppPaths.h"
#include "engine/storage/PlayerPrefs.h"

namespace {
using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

// A level object: a position, a reference to a sibling and to the level root, a little per-frame work.
class Prop : public Behaviour {
public:
    ENGINE_COMPONENT(Prop)
    Ref<Transform> neighbour;
    Ref<Transform> level;
    float phase = 0;
    void Update() override { phase += 0.01f; }
};

// A component without Update, like most colliders and data holders.
class Marker : public Component {
public:
    ENGINE_COMPONENT(Marker)
    int id = 0;
};

// A 200-object level template: a root, 19 groups, 10 props per group (a Prop and a Marker each).
GameObject& BuildLevelTemplate(World& world) {
    Scene& store = world.templates();
    GameObject* root = GameObject::Create("Level", store);
    int made = 1;
    Transform* previous = nullptr;
    for (int g = 0; made < 200; ++g) {
        GameObject* group = GameObject::Create("Group", store);
        group->transform().SetParent(&root->transform(), false);
        ++made;
        for (int i = 0; i < 10 && made < 200; ++i, ++made) {
            GameObject* prop = GameObject::Create("Prop", store);
            prop->transform().SetParent(&group->transform(), false);
            prop->transform().SetLocalPosition({static_cast<float>(i), 0, static_cast<float>(g)});
            Prop* p = prop->AddComponent<Prop>();
            p->neighbour = previous;
            p->level = &root->transform();
            prop->AddComponent<Marker>()->id = made;
            previous = &prop->transform();
        }
    }
    return *root;
}

void BM_SceneReload200(benchmark::State& state) {
    World world;
    GameObject& level = BuildLevelTemplate(world);
    world.scenes().RegisterScene(1, "Game", [&level](Scene&) { Instantiate(level); });
    world.scenes().LoadSceneNow(1);
    world.Step(kFrame);
    for (auto _ : state) {
        world.scenes().LoadScene(1);
        world.Step(kFrame);  // the load happens at the end of this frame
    }
    state.SetItemsProcessed(state.iterations() * 200);
    state.SetLabel("items = objects reloaded");
}
BENCHMARK(BM_SceneReload200)->Unit(benchmark::kMicrosecond);

void BM_Instantiate200(benchmark::State& state) {
    World world;
    GameObject& level = BuildLevelTemplate(world);
    std::vector<GameObject*> copies;
    for (auto _ : state) {
        copies.push_back(Instantiate(level));
        if (copies.size() == 32) {
            state.PauseTiming();
            for (GameObject* copy : copies) Destroy(copy);
            copies.clear();
            world.Step(kFrame);
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations() * 200);
    state.SetLabel("items = objects copied");
}
BENCHMARK(BM_Instantiate200)->Unit(benchmark::kMicrosecond);

class Host : public Behaviour {
public:
    ENGINE_COMPONENT(Host)
};

Routine Ticker(int& ticks) {
    for (;;) {
        ++ticks;
        co_await NextFrame();
    }
}

Routine Waiter() {
    for (;;) co_await WaitForSeconds(1000.0f);
}

// 10,000 routines on 100 behaviours: half resume every frame, half wait for a long time.
void BM_Routines10000(benchmark::State& state) {
    World world;
    int ticks = 0;
    for (int h = 0; h < 100; ++h) {
        Host* host = GameObject::Create("Host")->AddComponent<Host>();
        for (int r = 0; r < 100; ++r) host->StartCoroutine(r % 2 ? Ticker(ticks) : Waiter());
    }
    world.Step(kFrame);
    World::Clock& clock = world.clock();
    const uint64_t before = AllocationCount();
    for (auto _ : state) {
        ++clock.frameCount;  // what a frame does before it resumes the routines
        world.routines().ResumeDue();
    }
    ReportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * 10000);
    state.SetLabel("items = routines advanced one frame");
    benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_Routines10000)->Unit(benchmark::kMicrosecond);

void BM_Frame1000Behaviours(benchmark::State& state) {
    World world;
    for (int i = 0; i < 1000; ++i) GameObject::Create("Prop")->AddComponent<Prop>();
    world.Step(kFrame);
    const uint64_t before = AllocationCount();
    for (auto _ : state) world.Step(kFrame);
    ReportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * 1000);
    state.SetLabel("items = behaviours updated");
}
BENCHMARK(BM_Frame1000Behaviours)->Unit(benchmark::kMicrosecond);

// A frame in which many behaviours go at once (a wave wiped out, a scene's worth of props destroyed).
void BM_DestroyInOneFrame(benchmark::State& state) {
    World world;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < 500; ++i) GameObject::Create("Bystander")->AddComponent<Prop>();
    std::vector<GameObject*> doomed;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < count; ++i) {
            doomed.push_back(GameObject::Create("Enemy"));
            doomed.back()->AddComponent<Prop>();
        }
        world.Step(kFrame);
        state.ResumeTiming();
        for (GameObject* object : doomed) Destroy(object);
        doomed.clear();
        world.Step(kFrame);
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.SetLabel("items = objects destroyed (with the frame)");
}
BENCHMARK(BM_DestroyInOneFrame)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_PlayerPrefsWrite(benchmark::State& state) {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "inkguard-bench-prefs";
    std::filesystem::remove_all(folder);
    AppPaths::SetPersistentDataPath(folder);
    PlayerPrefs::Close();
    // A store the size of a long-played game: levels, counters, item unlock flags.
    for (int i = 0; i < 60; ++i) PlayerPrefs::SetInt("IsItemLocked" + std::to_string(i), i % 2);
    PlayerPrefs::SetString("SavedMonster", std::string(2000, 'x'));
    int value = 0;
    for (auto _ : state) PlayerPrefs::SetInt("Current Level", ++value);
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("items = writes (whole file, temp + rename)");
    PlayerPrefs::Close();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PlayerPrefsWrite)->Unit(benchmark::kMicrosecond);

// Reading a store entry by entry; the argument is the file size in megabytes (one long string plus many
// small entries, as a hand-grown store would be).
void BM_PlayerPrefsLoad(benchmark::State& state) {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "inkguard-bench-prefs-load";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "prefs.json";
    std::string text = "{\"ints\": {";
    for (int i = 0; i < 10000; ++i)
        text += (i ? ", " : "") + ("\"k" + std::to_string(i) + "\": ") + std::to_string(i);
    text += "}, \"strings\": {\"blob\": \"" + std::string(state.range(0) << 20, 'x') + "\"}}";
    std::ofstream(file, std::ios::binary) << text;
    for (auto _ : state) {
        PlayerPrefs::Open(file);
        benchmark::DoNotOptimize(PlayerPrefs::GetInt("k9999"));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    PlayerPrefs::Close();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PlayerPrefsLoad)->Arg(1)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
