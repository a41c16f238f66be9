/*
 * Runs pieces of a course inside a whole loaded game: the tap tutorial on targets, a level-ending
 * hook from a level file, and a moving bridge. Each test prepares its levels, and where needed a
 * buildExtras callback that adds objects to the scene, before LoadGame; what is set later comes
 * too late for the load. After that it steps time and reads the recorded calls, the manager's
 * state or the object itself.
 */
#include <gtest/gtest.h>

#include "content/ContentPaths.h"
#include "content/levels/LevelLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/course/BridgeAnimation.h"
#include "game/course/SimpleEndGame.h"
#include "game/combat/StickmanDefender.h"
#include "game/course/TargetController.h"
#include "game/level/LevelCycleFixture.h"

using engine::GameObject;
using game::GameManager;

// The two last fields have defaults, so most rows of the table leave them out.
struct TutorialCase {
    const char* name;
    float distance;
    bool outOfView;
    bool laterLoop;
    bool shown;
    const char* layer = "Destroyable";
    float reach = 0;  // the creature's attack range; 0: a bare object, no fighter
};

class TargetTutorial : public LevelCycleTest, public ::testing::WithParamInterface<TutorialCase> {};

TEST_P(TargetTutorial, ShowsOnlyToFirstLoopPlayersWhereATapOnAVisibleTargetShoots) {
    const TutorialCase c = GetParam();
    buildExtras = [&](engine::Scene& scene, GameManager& manager) {
        GameObject& cameraObject = *GameObject::Create("Camera", scene);
        cameraObject.transform().SetPosition({0, 2, -10});
        manager.mainCamera = cameraObject.AddComponent<engine::Camera>();
        GameObject& target = *GameObject::Create("Target", scene);
        // The camera looks from z = −10 at a target at z = 10, so 30 to the side over 20 ahead is
        // about 56° off its axis, out of view.
        target.transform().SetPosition({c.outOfView ? 30.0f : 0.0f, 1, 10.0f});
        target.layer = engine::Layers::NameToLayer(c.layer);
        target.AddComponent<game::TargetController>();
        GameObject& defender = *GameObject::Create("Defender", scene);
        defender.transform().SetPosition(target.transform().position() - engine::Vector3(0, 0, c.distance));
        if (c.reach > 0) defender.AddComponent<game::StickmanDefender>()->attackRange = c.reach;
        // The fixture's draw manager is the recording one; the cast is unchecked and relies on
        // that.
        static_cast<RecordingCollaborators*>(manager.drawManager.get())->defender = &defender;
    };
    SetUpLevels(10);
    if (c.laterLoop) {
        // Level 12 of 10 means that the player is already in the second loop. Stored before
        // LoadGame, which reads it.
        engine::PlayerPrefs::SetInt(GameManager::CURRENT_FAKE_LEVEL, 12);
    }
    LoadGame();
    test.Step();
    EXPECT_EQ(CountCalls("ActivateFingerTutorial") > 0, c.shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, TargetTutorial,
                         ::testing::Values(TutorialCase{"near", 5, false, false, true},
                                           TutorialCase{"atTheLimit", 10, false, false, true},
                                           TutorialCase{"far", 10.5f, false, false, false},
                                           TutorialCase{"offScreen", 5, true, false, false},
                                           TutorialCase{"laterLoop", 5, false, true, false},
                                           TutorialCase{"notTappable", 5, false, false, false, "Default"},
                                           TutorialCase{"inReach", 3, false, false, true, "Destroyable", 3.55f},
                                           TutorialCase{"outOfReach", 5, false, false, false, "Destroyable", 3.55f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelCycleTest, ATargetHookBoundInALevelFileEndsTheCopiedLevel) {
    std::vector<std::string> errors;
    game::LevelView* level = game::LevelLoader::LoadFile(
        game::ShippedContentPath() / "levels" / "01-first-steps.json", test.world().templates(), errors);
    ASSERT_TRUE(level) << errors.front();
    // No generated levels, so the loaded file is the only one and must be the level in play.
    SetUpLevels(0);
    templates.push_back(level);
    LoadGame();
    // These targets belong to the copy in play, not to the template, so the hook works only if its
    // binding was carried over to the copy.
    auto& targets = manager().LevelInPlay()->playerTargets;
    ASSERT_EQ(targets.size(), 3u);
    game::PlayerTarget& last = *targets.back();
    ASSERT_NE(manager().LevelInPlay()->GetComponent<game::SimpleEndGame>(), nullptr);
    last.OnPlayerTargetHit.Invoke();
    // Longer than the hook's delay, so a win wrongly bound to the hit would have shown by now.
    test.Advance(1.5f);
    EXPECT_FALSE(manager().GameEnded()) << "a hit that leaves the target standing wins nothing";
    last.OnPlayerTargetDestroyed.Invoke();
    EXPECT_FALSE(manager().GameEnded()) << "the hook waits its delay";
    // The delay is over within 1.1 s of the destruction.
    test.Advance(1.1f);
    EXPECT_TRUE(manager().GameEnded());
    EXPECT_EQ(CountEvents("LevelPassed"), 1u);
}

TEST_F(LevelCycleTest, BridgeShuttlesBetweenItsEnds) {
    // Filled in by the callback during LoadGame, so it is null until then.
    game::BridgeAnimation* bridge = nullptr;
    buildExtras = [&](engine::Scene& scene, GameManager&) {
        GameObject& object = *GameObject::Create("Bridge", scene);
        object.transform().SetPosition({1, 0, 5});
        bridge = object.AddComponent<game::BridgeAnimation>();
    };
    SetUpLevels(1);
    LoadGame();
    EXPECT_EQ(bridge->originalPosition, engine::Vector3(1, 0, 5));
    // The far end lies 3.5 along x from where the bridge was placed: 1 + 3.5 = 4.5.
    EXPECT_EQ(bridge->finalPosition, engine::Vector3(4.5f, 0, 5));
    // Both starting values lie outside the bridge's path, so the first frame replaces them.
    float lowest = 10, highest = -10;
    bool returned = false;
    for (int frame = 0; frame < 600; ++frame) {
        test.Step();
        const float x = bridge->transform().position().x;
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
        // `highest` keeps the farthest point reached, so being near the start counts as a return
        // only after the far end has been visited.
        returned |= highest > 4.49f && x < 1.01f;
    }
    EXPECT_GE(lowest, 1.0f - 1e-4f);
    EXPECT_LE(highest, 4.5f + 1e-4f);
    EXPECT_TRUE(returned) << "the bridge reached the far end and came back";
}
