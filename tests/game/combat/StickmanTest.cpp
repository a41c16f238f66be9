/*
 * Follows a fighter's health from blow to death: the floating bar, the HUD bar, the blink, the
 * regeneration and the death effect, and then the spawning of defenders. FighterFixture builds a
 * scene around one fighter, loads it and steps once, so that a test begins with everything started
 * and both bars full. Tests then strike through GetDamage or DecreaseHealth, let time pass for the
 * animations and read the results from the bars, the tint or the scene. The DefenderController
 * test needs no fighter and uses a bare TestWorld.
 */
#include <gtest/gtest.h>

#include "support/TestWorld.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "game/combat/DefenderController.h"
#include "game/combat/HealthBarController.h"
#include "game/combat/Stickman.h"
#include "game/combat/StickmanDefender.h"
#include "game/screens/HealthBarControllerUI.h"

namespace game {
namespace {

constexpr engine::Color kSkin{0.2f, 0.4f, 0.9f, 1};
constexpr engine::Color kBlink{1, 0, 0, 1};

// A fighter with a tinted body, a hidden (faded) part, a floating bar and the HUD bar, in a loaded scene.
struct FighterFixture {
    // Declared first so that it is destroyed last: the members below point into its world, and the
    // connection goes before it.
    TestWorld test;
    // The pointers are filled in by the scene builder and don't own anything. An enemy's death
    // destroys the fighter, so a test that looks at it afterwards needs a Ref in place of
    // `fighter`.
    engine::Scene* scene = nullptr;
    Stickman* fighter = nullptr;
    engine::MeshRenderer* body = nullptr;
    engine::MeshRenderer* faded = nullptr;
    HealthBarController* bar = nullptr;
    engine::Transform* pivot = nullptr;
    HealthBarControllerUI* hud = nullptr;
    engine::Image* hudImage = nullptr;
    engine::GameObject* particles = nullptr;
    int deaths = 0;
    engine::Connection countingDeaths;

    // With `defender` set, the fighter is a StickmanDefender, which stays in the scene after death
    // and can still be read.
    explicit FighterFixture(float health, bool defender = false) {
        // The builder captures the constructor's parameters by reference, so it must run before
        // the constructor returns; loading scene 1 again from a test would read parameters that no
        // longer exist.
        test.world().scenes().RegisterScene(1, "Fight", [&](engine::Scene& s) {
            scene = &s;
            engine::GameObject& camera = *engine::GameObject::Create("Main Camera", s);
            camera.tag = "MainCamera";
            camera.transform().SetPosition({0, 6, -10});
            camera.AddComponent<engine::Camera>();

            engine::GameObject& hudObject = *engine::GameObject::Create("HUD bar", s);
            // Starts at scale zero, so that the growth to full size can be seen.
            hudObject.transform().SetLocalScale(engine::vec3::zero);
            hud = hudObject.AddComponent<HealthBarControllerUI>();
            hudImage = hudObject.AddComponent<engine::Image>();
            hud->healthImage = hudImage;

            // Lives among the templates and not in the scene, so liveCopiesOf doesn't count the
            // original.
            particles = engine::GameObject::Create("Death puff", test.world().templates());

            engine::GameObject& root = *engine::GameObject::Create("Fighter", s);
            if (defender)
                fighter = root.AddComponent<StickmanDefender>();
            else
                fighter = root.AddComponent<Stickman>();
            // Has to be set before the fighter starts, because its start takes this value as the
            // maximum.
            fighter->health = health;
            fighter->targetColor = kBlink;
            fighter->deathParticles = particles;
            hud->Follow(*fighter);
            body = root.AddComponent<engine::MeshRenderer>();
            body->SetSharedMaterial(engine::MakeMaterial("Skin", kSkin));
            engine::GameObject& hidden = *engine::GameObject::Create("Hidden", s);
            hidden.transform().SetParent(&root.transform());
            faded = hidden.AddComponent<engine::MeshRenderer>();
            // An alpha of 0.1 makes this the faded part that a blink must leave alone.
            faded->SetSharedMaterial(engine::MakeMaterial("Ghost", {1, 1, 1, 0.1f}));

            engine::GameObject& barObject = *engine::GameObject::Create("Bar", s);
            barObject.transform().SetParent(&root.transform());
            barObject.transform().SetLocalPosition({0, 2, 0});
            engine::GameObject& pivotObject = *engine::GameObject::Create("Pivot", s);
            pivotObject.transform().SetParent(&barObject.transform());
            bar = barObject.AddComponent<HealthBarController>();
            pivot = &pivotObject.transform();
            bar->healthBarPivot = pivot;
            fighter->healthBarController = bar;
            // Captures `this`, so a fixture must not be copied or moved.
            countingDeaths = fighter->OnStickmanDeath.AddListener([this] { ++deaths; });
        });
        // Loading runs the builder above; the Step after it lets the components start.
        EXPECT_TRUE(test.world().scenes().LoadSceneNow(1));
        test.Step();
    }

    engine::Color tint() const { return body->material()->GetColor("_Color"); }
    // Matches part of the name, since copies carry a suffix, and skips objects already marked for
    // destruction that are still in the scene's list.
    size_t liveCopiesOf(std::string_view name) const {
        size_t n = 0;
        for (const auto& object : scene->objects())
            if (!object->destroyRequested() && object->name.find(name) != std::string::npos) ++n;
        return n;
    }
};

TEST(Stickman, StartTakesTheTemplatesHealthAsTheMaximumAndFillsBothBars) {
    FighterFixture f(10);
    EXPECT_EQ(f.fighter->maxHealth, 10);
    EXPECT_EQ(f.bar->maxHealth, 10);
    EXPECT_EQ(f.bar->currentHealth, 10);
    EXPECT_EQ(f.hud->maxHealth, 10);
    EXPECT_TRUE(f.hud->gameObject().activeSelf());
    // Long enough for the HUD bar to finish growing.
    f.test.Advance(0.4f);
    EXPECT_NEAR(f.hud->transform().localScale().x, 1, 1e-4) << "the HUD bar pops in from nothing";
}

// Each row starts from 10 health. Health itself isn't clamped, so a blow of 25 leaves −15, while
// the bars stop at 0. After death blows are ignored: 10, 5, 5 leaves 0 and not −10. The expected
// deaths also serve as the expected number of zero events from either bar.
TEST(Stickman, HitsLowerHealthAndTheBarsAndKillAtZeroOnce) {
    struct Case {
        const char* what;
        std::vector<float> hits;
        float health, barFill;
        int deaths;
    };
    const Case cases[] = {
        {"a blow", {3}, 7, 0.7f, 0},
        {"down to exactly zero", {4, 6}, 0, 0, 1},
        {"more than is left", {25}, -15, 0, 1},
        {"blows after death", {10, 5, 5}, 0, 0, 1},
    };
    for (const Case& c : cases) {
        FighterFixture f(10, /*defender=*/true);  // kept after death, bars and all
        int barZeros = 0, hudZeros = 0;
        engine::Connection barCounting = f.bar->OnReachedZeroHealth.AddListener([&] { ++barZeros; });
        engine::Connection hudCounting = f.hud->OnReachedZeroHealth.AddListener([&] { ++hudZeros; });
        for (float hit : c.hits) f.fighter->DecreaseHealth(hit);
        // The bars slide to their new fill, so they are read once the slide is over; 7 of 10 then
        // shows as 0.7.
        f.test.Advance(0.35f);
        EXPECT_EQ(f.fighter->health, c.health) << c.what;
        EXPECT_NEAR(f.pivot->localScale().x, c.barFill, 1e-4) << c.what;
        EXPECT_NEAR(f.hudImage->fillAmount(), c.barFill, 1e-4) << c.what;
        EXPECT_GE(f.bar->currentHealth, 0) << c.what;
        EXPECT_EQ(f.deaths, c.deaths) << c.what;
        EXPECT_EQ(f.fighter->isDead, c.deaths > 0) << c.what;
        EXPECT_EQ(barZeros, c.deaths) << c.what;
        EXPECT_EQ(hudZeros, c.deaths) << c.what;
        // An empty HUD bar shrinks away and hides.
        EXPECT_EQ(f.hud->gameObject().activeSelf(), c.deaths == 0) << c.what;
    }
}

TEST(Stickman, DeathSpawnsItsEffectAndRemovesAnEnemyButOnlyHidesTheDefender) {
    {
        FighterFixture f(2);
        engine::Ref<Stickman> enemy(f.fighter);
        f.fighter->DecreaseHealth(2);
        // The effect is spawned inside the killing call itself, before any frame passes; the enemy
        // goes with the next step.
        EXPECT_EQ(f.liveCopiesOf("Death puff"), 1u);
        f.test.Step();
        EXPECT_FALSE(enemy);
    }
    {
        FighterFixture f(2, true);
        engine::Ref<Stickman> defender(f.fighter);
        f.fighter->DecreaseHealth(2);
        f.test.Step();
        ASSERT_TRUE(defender) << "kept for a revive";
        // The object is switched off but not destroyed, so the Ref holds.
        EXPECT_FALSE(defender->gameObject().activeSelf());
        EXPECT_EQ(f.liveCopiesOf("Death puff"), 1u);
    }
}

TEST(Stickman, AnInvincibleFighterIgnoresBlowsButNotADirectKill) {
    FighterFixture f(10);
    f.fighter->invincible = true;
    // GetDamage respects `invincible`; DecreaseHealth below goes past it, which lets a kill reach
    // such a fighter too.
    f.fighter->GetDamage(4, nullptr);
    f.test.Step();
    EXPECT_EQ(f.fighter->health, 10);
    EXPECT_EQ(f.tint(), kSkin) << "no blink";
    f.fighter->DecreaseHealth(10000);
    EXPECT_TRUE(f.fighter->isDead);
}

TEST(Stickman, EveryHitBlinksTheVisibleTintsOnceAndBack) {
    FighterFixture f(10);
    f.fighter->GetDamage(1, nullptr);
    // Close to the middle of the blink, when the tint is nearest to the blink colour.
    f.test.Advance(0.34f);
    const engine::Color mid = f.tint();
    EXPECT_NEAR(mid.r, kBlink.r, 0.05f) << "at the blink colour half-way";
    EXPECT_EQ(f.faded->material()->GetColor("_Color"), (engine::Color{1, 1, 1, 0.1f})) << "faded parts stay";
    // A second blink while one runs is skipped: the first still ends on time.
    f.fighter->DecreaseHealth(1);
    // Now 0.70 s after the first hit. A blink begun by the second hit at 0.34 s would still be
    // colouring the body.
    f.test.Advance(0.36f);
    EXPECT_EQ(f.tint(), kSkin);
    EXPECT_FALSE(f.fighter->blockedBlinking);

    // An override cuts a running blink short and starts its own.
    f.fighter->MakeBlinkEffects(kBlink, 1.0f, 1, false);
    f.test.Advance(0.5f);
    // The last argument is the override; without it a call during a running blink is skipped.
    f.fighter->MakeBlinkEffects({0, 1, 0, 1}, 0.1f, 1, true);
    f.test.Advance(0.05f);
    // The first blink heads for a colour without green, so more green than the skin's 0.4 can come
    // only from the override.
    EXPECT_GT(f.tint().g, kSkin.g) << "heading for the override's colour";
    f.test.Advance(0.2f);
    // The override began in the middle of a blink and still ends on the skin colour, not on the
    // mixed tint it started from.
    EXPECT_EQ(f.tint(), kSkin);
}

// Quiet for longer than the period, health comes back one point every unit delay, whatever its fraction;
// a hit stops it after the step under way and a new quiet period must pass.
TEST(Stickman, RegenerationAddsWholePointsAfterAQuietPeriodAndAHitInterruptsIt) {
    FighterFixture f(10);
    Stickman& s = *f.fighter;
    s.regeneratesHealth = true;
    s.regainHealthPeriod = 1.0f;
    s.regainHealthUnitDelay = 0.3f;
    // Leaves 7.5, to show that points are added whole and the fraction is kept.
    s.DecreaseHealth(2.5f);
    EXPECT_EQ(s.health, 7.5f);
    f.test.Advance(0.95f);
    EXPECT_EQ(s.health, 7.5f) << "still in the quiet period";
    f.test.Advance(0.1f);
    EXPECT_EQ(s.health, 8.5f);
    f.test.Advance(0.3f);
    EXPECT_EQ(s.health, 9.5f);
    f.test.Advance(0.3f);
    // 9.5 is still below the maximum of 10, so one more whole point is added and health ends above
    // it.
    EXPECT_EQ(s.health, 10.5f);
    f.test.Advance(2.0f);
    EXPECT_EQ(s.health, 10.5f) << "stops once the count reaches the maximum";
    EXPECT_EQ(f.bar->currentHealth, 10) << "the bars stay clamped at full";
    EXPECT_EQ(f.hud->currentHealth, 10);

    // 10.5 − 5.5 = 5.
    s.DecreaseHealth(5.5f);  // 5
    // Just past the quiet second, so one point has come back and the sequence is running.
    f.test.Advance(1.05f);
    EXPECT_EQ(s.health, 6);
    s.DecreaseHealth(1);  // hit during the sequence: 5
    // One unit delay: the step that was waiting ends here without adding its point.
    f.test.Advance(0.3f);
    EXPECT_EQ(s.health, 5) << "the step under way ends the sequence";
    EXPECT_FALSE(s.regainHealthSequenceActive);
    // 0.9 s after the hit, still short of the quiet second; the next 0.2 s make it 1.1 s.
    f.test.Advance(0.6f);
    EXPECT_EQ(s.health, 5) << "a new quiet period first";
    f.test.Advance(0.2f);
    EXPECT_EQ(s.health, 6) << "a quiet second after the hit";
}

TEST(HealthBarController, FacesTheCameraAndResetsToFull) {
    FighterFixture f(10);
    f.fighter->DecreaseHealth(5);
    f.test.Advance(0.35f);
    EXPECT_NEAR(f.pivot->localScale().x, 0.5f, 1e-4);
    const engine::Vector3 toCamera =
        glm::normalize(engine::Camera::main()->transform().position() - f.bar->transform().position());
    EXPECT_LT(glm::dot(f.bar->transform().forward(), toCamera), -0.99f) << "its front (-z) faces the camera";
    f.fighter->ResetHealth();
    // One step is enough, since a reset puts the bar at full without the slide that follows a
    // blow.
    f.test.Step();
    EXPECT_EQ(f.fighter->health, 10);
    EXPECT_NEAR(f.pivot->localScale().x, 1, 1e-4);
    f.bar->Hide();
    EXPECT_FALSE(f.bar->gameObject().activeSelf());
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST(DefenderController, SpawnsTheFirstTemplateAtEachSpawnerInTurn) {
    TestWorld test;
    engine::GameObject& object = *engine::GameObject::Create("Spawners");
    auto& controller = *object.AddComponent<DefenderController>();
    // Without templates the call returns null and doesn't fail.
    EXPECT_FALSE(controller.SpawnDefender(nullptr)) << "nothing to spawn";
    controller.defenderPrefabs.emplace_back(engine::GameObject::Create("Ready Defender", test.world().templates()));
    for (float x : {-2.0f, 2.0f}) {
        engine::GameObject& spawner = *engine::GameObject::Create("Spawner");
        spawner.transform().SetPosition({x, 0, 5});
        controller.defenderSpawners.emplace_back(&spawner);
    }
    std::vector<float> xs;
    // Three calls over two spawners show the wrap: −2, 2, then −2 again.
    for (int i = 0; i < 3; ++i) xs.push_back(controller.SpawnDefender(nullptr)->transform().position().x);
    EXPECT_EQ(xs, (std::vector<float>{-2, 2, -2}));
    // Four calls were made, and the line is logged for the first one too, which had nothing to
    // spawn.
    EXPECT_EQ(engine::Log::Count("Spawned defender"), 4u);
}

}  // namespace
}  // namespace game
