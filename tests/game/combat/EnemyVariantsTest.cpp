/*
 * Checks what sets each enemy variant apart: when the jumper leaps, the pusher dashes and the guns
 * fire, then where they aim, how they look and how many enemies a carrier keeps. After Play has
 * loaded the course, a test spawns a variant, tunes its public fields, attaches listeners and
 * steps frames while a callback samples its state. Listeners go on before time advances, so that
 * no event is missed. Where a variant waits for a random time, the check allows for the longest
 * wait.
 */
#include <gtest/gtest.h>

#include <functional>

#include "EnemyFixture.h"
#include "engine/core/Find.h"
#include "engine/core/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/combat/BulletController.h"
#include "game/combat/StickmanEnemyAerial.h"
#include "game/combat/StickmanEnemyJumper.h"
#include "game/combat/StickmanEnemyPusher.h"
#include "game/combat/StickmanEnemyShooter.h"

using engine::Vector3;

namespace {

size_t Bullets() { return engine::FindObjectsOfType<game::BulletController>().size(); }

// When a variant first does its thing, counted from its spawn, with the defender 5 units away.
struct TimingCase {
    const char* name;
    const char* type;
    float earliest, latest;  // seconds
};

class VariantTiming : public EnemyFight, public ::testing::WithParamInterface<TimingCase> {};

// What "its thing" is, by variant: the jumper leaves the ground, the pusher dashes, the guns fire.
std::function<bool()> FirstAct(game::StickmanEnemy& enemy, bool& pushed, engine::Connection& watching) {
    // The returned probe holds the enemy by pointer and the pushed flag by reference, so both must
    // outlive it. The dash is taken from its event, which the listener keeps as a flag for
    // polling.
    if (auto* jumper = dynamic_cast<game::StickmanEnemyJumper*>(&enemy)) return [jumper] { return jumper->flying; };
    if (auto* pusher = dynamic_cast<game::StickmanEnemyPusher*>(&enemy)) {
        watching = pusher->OnEnemyPushing.AddListener([&pushed] { pushed = true; });
        return [&pushed] { return pushed; };
    }
    // Bullets are counted in the whole world, whoever fired them, so none may be left over from an
    // earlier round.
    return [] { return Bullets() > 0; };
}

}  // namespace

TEST_P(VariantTiming, ActsWithinItsWindow) {
    const TimingCase c = GetParam();
    Play();
    for (int seed = 0; seed < 4; ++seed) {
        SCOPED_TRACE(seed);
        // Fixed seeds 100 to 103 make the random waits repeatable, and the trace names the round
        // that failed.
        engine::Random::InitState(100 + seed);
        auto& enemy = Spawn(c.type, {0, 0, 5});
        engine::Ref<game::StickmanEnemy> alive(&enemy);
        bool pushed = false;
        engine::Connection watching;
        const std::function<bool()> acted = FirstAct(enemy, pushed, watching);
        float seconds = 0;
        // A variant that never acts ends the loop a second past its window and fails the upper
        // bound instead of hanging. For the shooter that is about 2.2 s against 1.25.
        while (!acted() && seconds < c.latest + 1) {
            test.Step();
            seconds += 1.0f / 60;
        }
        EXPECT_GE(seconds, c.earliest - 0.02f);
        EXPECT_LE(seconds, c.latest + 0.05f);
        if (alive) engine::Destroy(&alive->gameObject());
        // A bullet left in flight would make the next round of a gun end at 0 s. The step below
        // carries out the destruction first.
        for (auto* bullet : engine::FindObjectsOfType<game::BulletController>()) engine::Destroy(&bullet->gameObject());
        test.Step();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VariantTiming,
    ::testing::Values(
        // 1 s after enabling, a random wait of up to 1 s, the 0.7 s squash.
        TimingCase{"JumperLeaps", "StickmanEnemyJumper", 1.7f, 2.7f},
        // Awake at once, the dash clock from 1 s on, a dash after 4 s of it and 0.8 s of charge.
        TimingCase{"PusherDashes", "StickmanEnemyPusher", 5.8f, 5.85f},
        // A random wait of up to 0.5 s and the 0.7 s charge.
        TimingCase{"ShooterFires", "StickmanEnemyShooter", 0.7f, 1.2f},
        TimingCase{"ArcherFires", "StickmanArcher", 0.7f, 1.2f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyFight, AJumperLeapsAtMostThreeUnitsAtItsOwnHeightOrOntoTheDefendersSpot) {
    Play();
    auto& far = Spawn<game::StickmanEnemyJumper>("StickmanEnemyJumper", {0, 0, 14});
    // Raised above the distance of 14, so that the far jumper takes notice of the defender.
    far.detectionRadius = 20;
    auto& near = Spawn<game::StickmanEnemyJumper>("StickmanEnemyJumper", {1.5f, 0, 1});
    bool farFlew = false, nearFlew = false, stomped = false;
    engine::Connection watching = far.OnJumperStomp.AddListener([&stomped] { stomped = true; });
    // The latest leap is due at 2.7 s, so 2.8 covers both. Flying is sampled each frame because a
    // jumper may have landed by the end.
    AdvanceWatching(2.8f, [&] {
        farFlew |= far.flying;
        nearFlew |= near.flying;
    });
    ASSERT_TRUE(farFlew && nearFlew);
    // 14 away: 3 closer, straight at the defender, at the jumper's own height.
    EXPECT_NEAR(far.markedPosition.x, 0, 0.05f);
    EXPECT_NEAR(far.markedPosition.z, 11, 0.05f);
    EXPECT_NEAR(far.markedPosition.y, 0, 0.1f);
    // Within reach: onto the defender's spot.
    EXPECT_NEAR(near.markedPosition.x, 0, 0.05f);
    EXPECT_NEAR(near.markedPosition.z, 0, 0.05f);
    test.Advance(1);
    EXPECT_TRUE(stomped);
    EXPECT_NEAR(far.transform().position().z, 11, 0.3f) << "it landed where it aimed";
}

TEST_F(EnemyFight, AChargingPusherIgnoresShotsUntilItsDashIsOver) {
    Play();
    auto& pusher = Spawn<game::StickmanEnemyPusher>("StickmanEnemyPusher", {0, 0, 6});
    ASSERT_TRUE(pusher.invincibleWhenLoading);
    // Events fire inside a step, before seconds is advanced, so both times lag by the same frame
    // and their difference is unaffected.
    float loadingAt = -1, pushingAt = -1, seconds = 0;
    engine::Connection loading = pusher.OnEnemyLoading.AddListener([&] { loadingAt = seconds; });
    engine::Connection pushing = pusher.OnEnemyPushing.AddListener([&] { pushingAt = seconds; });
    const float health = pusher.health;
    bool hurtWhileCharging = false, invincibleAfterWindow = false;
    AdvanceWatching(6.6f, [&] {
        seconds += 1.0f / 60;
        // The window runs from the start of the charge to 0.38 s after the dash begins, with a
        // shot on each frame in it. The stretch from there to 0.45 s is left unchecked, so the end
        // of invincibility may vary by a few frames.
        const bool inWindow = loadingAt >= 0 && (pushingAt < 0 || seconds < pushingAt + 0.38f);
        if (inWindow) {
            pusher.GetProjectileHit(&defender().gameObject());
            hurtWhileCharging |= pusher.health < health;
        }
        if (pushingAt >= 0 && seconds > pushingAt + 0.45f) invincibleAfterWindow |= pusher.invincible;
    });
    ASSERT_GE(loadingAt, 0);
    ASSERT_GE(pushingAt, 0);
    EXPECT_NEAR(pushingAt - loadingAt, pusher.loadingTime, 0.02f);
    EXPECT_FALSE(hurtWhileCharging);
    EXPECT_FALSE(invincibleAfterWindow);
}

TEST_F(EnemyFight, APusherReturnsEachTintPropertyToItsOwnColour) {
    Play();
    auto& pusher = Spawn<game::StickmanEnemyPusher>("StickmanEnemyPusher", {0, 0, 6});
    auto* renderer = pusher.gameObject().GetComponentInChildren<engine::Renderer>();
    ASSERT_NE(renderer, nullptr);
    const auto material = renderer->material();
    // The second property gets a colour of its own, so restoring one colour to both would show.
    // Its red of 0.1 also lets the tint be recognised by a rise above 0.5.
    const engine::Color own = material->GetColor("_Color"), second{0.1f, 0.7f, 0.2f, 1};
    material->SetColor("_MainColor", second);
    bool tinted = false;
    engine::Connection watching =
        pusher.OnEnemyPushing.AddListener([&] { tinted = material->GetColor("_MainColor").r > 0.5f; });
    test.Advance(7);
    EXPECT_TRUE(tinted);
    const engine::Color color = material->GetColor("_Color"), main = material->GetColor("_MainColor");
    EXPECT_NEAR(color.r, own.r, 0.02f);
    EXPECT_NEAR(color.g, own.g, 0.02f);
    EXPECT_NEAR(main.r, second.r, 0.02f);
    EXPECT_NEAR(main.g, second.g, 0.02f);
}

// Each variant's moment shows: dust where a jumper lands, red stars as a pusher starts charging and puffs of
// dust left along its dash, a puff under a carrier as it drops its reds.
TEST_F(EnemyFight, EachVariantsMomentShowsWhereItHappens) {
    Play();
    auto& jumper = Spawn<game::StickmanEnemyJumper>("StickmanEnemyJumper", {-3, 0, 6});
    auto& pusher = Spawn<game::StickmanEnemyPusher>("StickmanEnemyPusher", {3, 0, 6});
    auto& carrier = Spawn<game::StickmanEnemyAerial>("StickmanEnemyAerial", {0, 0, 5});
    carrier.spawningEnemyPeriod = 0.5f;
    const auto effect = [](game::StickmanEnemy& enemy, const char* name) {
        for (auto* system : enemy.gameObject().GetComponentsInChildren<engine::ParticleSystem>(true))
            if (system->gameObject().name == name) return system;
        // Records the failure and yields null, so the ASSERT below ends the test before a listener
        // uses the pointer. The cast gives both returns the same type, as the lambda's return type
        // deduction requires.
        ADD_FAILURE() << enemy.gameObject().name << " has no " << name;
        return static_cast<engine::ParticleSystem*>(nullptr);
    };
    engine::ParticleSystem* stomp = effect(jumper, "Stomp Dust");
    engine::ParticleSystem* alarm = effect(pusher, "Alarm");
    engine::ParticleSystem* drop = effect(carrier, "Drop Puff");
    ASSERT_TRUE(stomp && alarm && drop);
    bool stomped = false, alarmed = false, dropped = false;
    // Read inside the event, so the dust must already be playing when the event is raised, not a
    // frame later.
    engine::Connection s = jumper.OnJumperStomp.AddListener([&] { stomped = stomp->isPlaying(); });
    engine::Connection l = pusher.OnEnemyLoading.AddListener([&] { alarmed = alarm->isPlaying(); });
    std::vector<Vector3> puffs;
    AdvanceWatching(7, [&] {
        dropped |= carrier.currentEnemies > 0 && drop->isPlaying();
        // Puffs are told apart by place: one within 0.001 of a known position is taken for the
        // same puff, so only new places are added.
        for (const auto& object : engine::World::Current().scenes().GetActiveScene().objects())
            if (object->name == "Dust Puff(Clone)" && !object->destroyRequested() &&
                std::none_of(puffs.begin(), puffs.end(), [&](Vector3 at) {
                    return glm::distance(at, object->transform().position()) < 1e-3f;
                }))
                puffs.push_back(object->transform().position());
    });
    EXPECT_TRUE(stomped) << "dust as the jumper lands";
    EXPECT_TRUE(alarmed) << "stars as the pusher charges";
    EXPECT_TRUE(dropped) << "a puff as the carrier drops";
    ASSERT_GE(puffs.size(), 4u) << "puffs along the dash";
    EXPECT_GT(glm::distance(puffs.front(), puffs[3]), 0.5f) << "left behind as it goes";
}

TEST_F(EnemyFight, AShootersNextVolleyLeavesAQuarterTurnFromTheFirst) {
    Play();
    auto& shooter = Spawn<game::StickmanEnemyShooter>("StickmanEnemyShooter", {0, 0, 6});
    shooter.weapons.resize(1);  // one barrel, so the turn shows
    std::vector<Vector3> volleys;
    // Each bullet is judged once, when it first flies. A Ref turns empty when its bullet is gone,
    // so a new bullet at the same address is not taken for a known one.
    std::vector<engine::Ref<game::BulletController>> known;
    AdvanceWatching(6, [&] {
        for (auto* bullet : engine::FindObjectsOfType<game::BulletController>()) {
            if (std::find(known.begin(), known.end(), bullet) != known.end()) continue;
            const Vector3 v = bullet->GetComponent<engine::Rigidbody>()->velocity();
            if (glm::length(v) < 0.5f) continue;  // not yet flying
            known.emplace_back(bullet);
            const Vector3 direction = glm::normalize(Vector3{v.x, 0, v.z});
            // A direction starts a new volley when its dot product with the last one falls under
            // 0.9, about 26 degrees apart.
            if (volleys.empty() || glm::dot(direction, volleys.back()) < 0.9f) volleys.push_back(direction);
        }
    });
    ASSERT_GE(volleys.size(), 2u);
    // A dot product of 0 is a right angle and 0.05 allows about 3 degrees of error; a turn to
    // either side passes.
    EXPECT_NEAR(glm::dot(volleys[0], volleys[1]), 0, 0.05f);
}

TEST_F(EnemyFight, ACarrierDropsTwoAtATimeAndNeverMoreThanItsMaximumAlive) {
    Play();
    auto& carrier = Spawn<game::StickmanEnemyAerial>("StickmanEnemyAerial", {0, 0, 5});
    carrier.spawningEnemyPeriod = 0.5f;
    carrier.loadingTime = 0.1f;
    int most = 0;
    std::vector<int> counts;
    AdvanceWatching(4, [&] {
        most = std::max(most, carrier.currentEnemies);
        // Only changes are recorded. With a maximum of 5 and two per drop the row is 0, 2, 4, 5,
        // the last drop being cut to one.
        if (counts.empty() || counts.back() != carrier.currentEnemies) counts.push_back(carrier.currentEnemies);
    });
    EXPECT_EQ(most, carrier.maxEnemies);
    EXPECT_EQ(counts, (std::vector<int>{0, 2, 4, 5}));
    int killed = 0;
    for (game::StickmanEnemy* enemy : enemies().LivingEnemies())
        if (enemy != &carrier && killed < 2) {
            // Two deaths leave 5 - 2 = 3, and a single drop of two restores 5. Period and charge
            // take 0.6 s together, so the second allowed below is enough.
            enemy->DecreaseHealth(100);
            ++killed;
        }
    test.Step();
    EXPECT_EQ(carrier.currentEnemies, 3);
    test.Advance(1);
    EXPECT_EQ(carrier.currentEnemies, 5);
}

TEST_F(EnemyFight, ACarrierWithOneWaypointPatrolsAndChasesInTurnsOfFourSeconds) {
    Play();
    auto& carrier = Spawn<game::StickmanEnemyAerial>("StickmanEnemyAerial", {0, 0, 5});
    carrier.waypoints = {{3, 0, 20}};
    carrier.maxEnemies = 0;
    std::vector<float> flips;
    float seconds = 0;
    bool phase = carrier.wanderingPhase;
    AdvanceWatching(12.5f, [&] {
        seconds += 1.0f / 60;
        if (carrier.wanderingPhase != phase) {
            phase = carrier.wanderingPhase;
            flips.push_back(seconds);
        }
    });
    // The 12.5 s hold the flips at 4, 8 and 12 but not the next at 16. The starting phase was
    // read, not assumed, so only changes count.
    ASSERT_EQ(flips.size(), 3u);
    for (size_t i = 0; i < flips.size(); ++i) EXPECT_NEAR(flips[i], 4.0f * (i + 1), 0.05f);
    // Moving on from the only waypoint leads back to it.
    EXPECT_EQ(carrier.currentWaypointIndex, 0);
}
