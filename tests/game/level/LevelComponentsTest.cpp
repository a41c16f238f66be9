#include <gtest/gtest.h>

#include "LevelCycleFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/course/TargetController.h"
#include "game/level/MaterialPlaceholder.h"

using engine::GameObject;
using game::GameManager;

TEST_F(LevelCycleTest, LevelStartCollectsTargetsAndTargetsLeaveTheList) {
    SetUpLevels(2);
    for (int i = 0; i < 3; ++i) {
        GameObject& target = *GameObject::Create("Target", test.world().templates());
        target.transform().SetParent(&templates[0]->transform(), false);
        target.AddComponent<game::TargetController>();
    }
    LoadGame();
    auto& targets = manager().LevelInPlay()->playerTargets;
    ASSERT_EQ(targets.size(), 3u);
    game::PlayerTarget* first = targets.front().get();
    first->RemoveFromTargets();
    EXPECT_EQ(targets.size(), 2u);
    first->DestroySelf();
    EXPECT_NE(first->gameObject().name, "") << "alive until the end of the frame";
    engine::Ref<game::PlayerTarget> handle = first;
    test.Step();
    EXPECT_FALSE(handle);

    engine::Destroy(&targets.front()->gameObject());
    test.Step();
    ASSERT_EQ(targets.size(), 1u) << "a destroyed target removes itself";
    EXPECT_TRUE(targets.front());
}

TEST_F(LevelCycleTest, MaterialPlaceholderPicksFromTheSetOfTheTemplateIndex) {
    auto red = engine::MakeMaterial("Red"), blue = engine::MakeMaterial("Blue"),
         grey = engine::MakeMaterial("Grey");
    engine::MeshRenderer* decorated = nullptr;
    engine::MeshRenderer* untouched = nullptr;
    buildExtras = [&](engine::Scene& scene, GameManager&) {
        auto make = [&](std::vector<game::EnvironmentMaterials> environments) {
            GameObject& object = *GameObject::Create("Decoration", scene);
            auto* renderer = object.AddComponent<engine::MeshRenderer>();
            renderer->SetSharedMaterial(grey);
            object.AddComponent<game::MaterialPlaceholder>()->environments = std::move(environments);
            return renderer;
        };
        decorated = make({{{red}}, {{blue}}});
        untouched = make({{{red}}, {}});
    };
    SetUpLevels(3);
    game::GameManager::Counters counters = GameManager::SimulateCompletions(1, 3);
    engine::PlayerPrefs::SetInt(GameManager::CURRENT_FAKE_LEVEL, 2);
    engine::PlayerPrefs::SetInt(GameManager::CURRENT_LEVEL, counters.currentLevel);
    engine::PlayerPrefs::SetInt(GameManager::REAL_LEVEL, counters.realLevel);
    LoadGame();
    ASSERT_EQ(manager().CurrentLevelPrefabIndex(), 1);
    EXPECT_EQ(decorated->sharedMaterial(), blue);
    EXPECT_EQ(untouched->sharedMaterial(), grey) << "an empty set changes nothing";
}
