#include "content/levels/CourseChecks.h"

#include <algorithm>

#include "content/levels/LevelFields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/combat/ShootingWeapon.h"
#include "game/combat/SimpleShootingWeapon.h"
#include "game/level/LevelView.h"

namespace game {
namespace {

// World units. A creature stands up to this high over the ground it walks; it reaches this far past its
// walk's stop in front of a block (the block's own reach volume).
constexpr float kCreatureHeight = 1.8f;
constexpr float kBodyReach = 0.45f;
// A key is collected by a creature walking through it: it must hang within this height over the ground.
constexpr float kKeyHeight = 2.5f;
// The formation of a wave's rows, as the enemy controller lays it out.
constexpr float kLateralOffset = 0.3f;
constexpr float kFrontalOffset = 1.0f;

bool IsSolid(const std::string& type) {
    return type == "wall" || type == "crate" || type == "moneyBlock" || type == "target" || type == "bridge" ||
           type == "gate";
}
bool IsGround(const std::string& type) { return type == "floor" || type == "bridge"; }

// The room over a ground's top face where a creature is.
engine::Bounds WalkSpace(const engine::Bounds& ground, float height) {
    engine::Bounds space;
    space.SetMinMax({ground.min().x, ground.max().y, ground.min().z},
                    {ground.max().x, ground.max().y + height, ground.max().z});
    return space;
}

bool OnTheCourse(const std::vector<PlacedObject>& placed, const engine::Bounds& box, float height) {
    return std::any_of(placed.begin(), placed.end(), [&](const PlacedObject& ground) {
        return IsGround(ground.type) && WalkSpace(ground.box, height).Intersects(box);
    });
}
bool OnTheCourse(const std::vector<PlacedObject>& placed, engine::Vector3 point, float height) {
    return std::any_of(placed.begin(), placed.end(), [&](const PlacedObject& ground) {
        return IsGround(ground.type) && WalkSpace(ground.box, height).Contains(point);
    });
}

const PlacedObject* SolidAt(const std::vector<PlacedObject>& placed, const engine::Bounds& box,
                            const PlacedObject* self = nullptr) {
    for (const PlacedObject& solid : placed)
        if (&solid != self && IsSolid(solid.type) && solid.box.Intersects(box)) return &solid;
    return nullptr;
}

// The space a gun's muzzles take around an enemy standing at `feet`: its barrels or its carried gun.
engine::Bounds GunSpace(const engine::GameObject& enemy, engine::Vector3 feet) {
    engine::Bounds space(feet, engine::vec3::zero);
    bool any = false;
    const auto add = [&](const engine::Transform& muzzle) {
        // The template stands at its own origin: the muzzle's offset from it moves to `feet`, turned half
        // round as a spawned enemy is.
        const engine::Vector3 local = muzzle.position() - enemy.transform().position();
        const engine::Vector3 offset(-local.x, local.y, -local.z);
        const engine::Vector3 at = feet + offset;
        if (!any) space = engine::Bounds(at, engine::Vector3(0.2f));
        space.Encapsulate(engine::Bounds(at, engine::Vector3(0.2f)));
        any = true;
    };
    for (const auto* barrel : enemy.GetComponentsInChildren<SimpleShootingWeapon>(true)) add(barrel->transform());
    for (const auto* gun : enemy.GetComponentsInChildren<ShootingWeapon>(true)) add(gun->transform());
    return any ? space : engine::Bounds(feet, engine::vec3::zero);
}

void CheckTurrets(const LevelView& view, const std::vector<PlacedObject>& placed) {
    for (size_t w = 0; w < view.levelWaves.size(); ++w) {
        const EnemyWave& wave = view.levelWaves[w];
        if (!wave.spawnPoint) continue;
        const engine::Transform& point = *wave.spawnPoint;
        const engine::Vector3 right = point.rotation() * engine::Vector3(1, 0, 0);
        const engine::Vector3 forward = point.rotation() * engine::Vector3(0, 0, 1);
        engine::Vector3 rowCentre = point.position();
        for (size_t s = 0; s < wave.enemySquads.size(); ++s) {
            const EnemySquad& squad = wave.enemySquads[s];
            const engine::GameObject* enemy = squad.enemyType.get();
            const bool armed = enemy && (enemy->GetComponentInChildren<SimpleShootingWeapon>(true) ||
                                         enemy->GetComponentInChildren<ShootingWeapon>(true));
            for (int i = 0; armed && i < squad.enemyCount; ++i) {
                const engine::Vector3 feet =
                    rowCentre + right * (kLateralOffset * (squad.enemyCount / 2.0f - static_cast<float>(i)));
                if (const PlacedObject* solid = SolidAt(placed, GunSpace(*enemy, feet)))
                    throw LevelFieldError("waves[" + std::to_string(w) + "].squads[" + std::to_string(s) + "]",
                                          "a gunner stands with its muzzles inside the " + solid->type + " of " +
                                              solid->path + ": its shots would die there");
            }
            rowCentre += forward * kFrontalOffset;
        }
    }
}

}  // namespace

void CheckCourse(const LevelView& view, const std::vector<PlacedObject>& placed) {
    CheckTurrets(view, placed);
    for (const PlacedObject& object : placed) {
        if (object.type == "moneyBlock") {
            engine::Bounds reach = object.box;
            reach.extents += engine::Vector3(kBodyReach);
            if (!OnTheCourse(placed, reach, kCreatureHeight))
                throw LevelFieldError(object.path + ".position",
                                      "a money block nobody can reach: no floor runs beside it within a "
                                      "creature's height");
        } else if (object.type == "key") {
            const engine::Vector3 at = object.box.center;
            if (!OnTheCourse(placed, at, kKeyHeight))
                throw LevelFieldError(object.path + ".position",
                                      "a key off the course: no floor lies under it within a creature's reach");
            if (const PlacedObject* solid = SolidAt(placed, engine::Bounds(at, engine::Vector3(0.05f))))
                throw LevelFieldError(object.path + ".position",
                                      "a key inside the " + solid->type + " of " + solid->path);
        }
    }
}

}  // namespace game
