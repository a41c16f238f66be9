// The development snapshot of a creature. Goal: writing a 40-stroke creature and reading the text back
// each under 1 ms. The rebuild from the text (a new creature, its tubes and caps) is shown beside them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "AllocationCounter.h"
#include "content/templates/DefenderTemplate.h"
#include "content/templates/PremadeWeapons.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "game/combat/StickmanDefender.h"
#include "game/combat/Weapon.h"
#include "game/creature/CharacterDataManager.h"
#include "game/creature/DrawPoint.h"
#include "game/creature/SerializableCharacter.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kStrokes = 40;
constexpr int kPointsPerStroke = 60;  // a stroke of about a second, sampled every frame

// A snapshot manager as the game scene wires it, and a live creature of 40 wavy strokes spread over the
// six attach points, with a drawn weapon of two strokes in a ready-made one, rebuilt from records.
struct Creature {
    engine::World world;
    game::CharacterDataManager* manager = nullptr;
    engine::GameObject* creature = nullptr;

    Creature() {
        engine::Log::SetEcho(false);
        engine::GameObject& object = *engine::GameObject::Create("CharacterDataManager");
        object.SetActive(false);
        manager = object.AddComponent<game::CharacterDataManager>();
        manager->characterTemplate = game::DefenderTemplate::Build(world.templates());
        for (const char* name : {"Color_Black", "Color_Red", "Color_Blue"})
            manager->materials.push_back(engine::MakeMaterial(name));
        for (const game::PremadeWeapon& weapon : game::PremadeWeapons::Build(world.templates()))
            manager->weapons.emplace_back(weapon.weapon);
        object.SetActive(true);

        game::SerializableCharacter records;
        const auto& points = manager->characterTemplate->attachPoints;
        for (int s = 0; s < kStrokes; ++s) {
            game::SerializableBodyPart part;
            part.parentName = points[size_t(s) % points.size()]->gameObject().name;
            part.selfName = "Body Part " + std::to_string(s);
            part.serializableTransform = {{0.01f * s, 1, 0}, {0, 0, 0}, engine::Vector3(0.125f)};
            for (int i = 0; i < kPointsPerStroke; ++i) {
                const float t = static_cast<float>(i) / kPointsPerStroke;
                part.serializableTube.points.push_back({t * 4 - 2, std::sin(t * 9 + s) * 0.7f, 0.01f * s});
            }
            part.serializableTube.radius = 0.15f;
            part.serializableMeshRenderer.materialName = std::to_string(s % 3);
            records.serializableBodyParts.push_back(std::move(part));
        }
        game::SerializableWeapon& weapon = records.serializableWeapon;
        weapon.hasWeapon = true;
        weapon.parentName = "Body Part 2";
        weapon.selfName = "Sword(Clone)";
        weapon.current3DWeaponIsParent = true;
        weapon.current3DWeapon = "0";
        weapon.weaponParts.resize(2);
        for (auto& part : weapon.weaponParts) {
            part.serializableTransform.transformScale = engine::Vector3(0.125f);
            part.serializableTube.points = {{0, 0, 0}, {0, 1, 0}, {0.2f, 1.5f, 0}};
        }
        creature = manager->LoadCharacter(records.ToJson());
        world.Step(kFrame);
        world.Step(kFrame);
    }
};

void BM_SnapshotWrite40Strokes(benchmark::State& state) {
    Creature c;
    size_t bytes = 0;
    const uint64_t before = AllocationCount();
    for (auto _ : state) {
        std::string text = c.manager->SaveCharacter(*c.creature);
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    ReportAllocations(state, before, "allocs/snapshot");
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SnapshotWrite40Strokes)->Unit(benchmark::kMicrosecond);

void BM_SnapshotRead40Strokes(benchmark::State& state) {
    Creature c;
    const std::string text = c.manager->SaveCharacter(*c.creature);
    const uint64_t before = AllocationCount();
    for (auto _ : state) {
        std::string error;
        auto records = game::SerializableCharacter::FromJson(text, error);
        if (!records || records->serializableBodyParts.size() != kStrokes)
            state.SkipWithError("not read back");
        benchmark::DoNotOptimize(records);
    }
    ReportAllocations(state, before, "allocs/snapshot");
}
BENCHMARK(BM_SnapshotRead40Strokes)->Unit(benchmark::kMicrosecond);

// The whole load: read, a new creature, and the frame that builds its strokes, caps and weapon (and
// draws nothing); destroying it again is outside the timing.
void BM_SnapshotRebuild40Strokes(benchmark::State& state) {
    Creature c;
    const std::string text = c.manager->SaveCharacter(*c.creature);
    for (auto _ : state) {
        engine::GameObject* copy = c.manager->LoadCharacter(text);
        c.world.Step(kFrame);
        state.PauseTiming();
        engine::Destroy(copy);
        c.world.Step(kFrame);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SnapshotRebuild40Strokes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
