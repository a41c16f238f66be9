#include <gtest/gtest.h>

#include "LevelCycleFixture.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/rewards/QuenbyCoin.h"
#include "services/BrannockSDK/Analytics.h"

void LevelCycleTest::SetUpLevels(int templateCount, std::map<int, game::LevelKind> kinds) {
    // The call list and the loss flag are static and outlive a test, so both are reset here.
    RecordingCollaborators::calls.clear();
    game::LevelDrawPhases::lostLastGame = false;
    for (int i = 0; i < templateCount; ++i) {
        engine::GameObject& root =
            *engine::GameObject::Create("T" + std::to_string(i), test.world().templates());
        auto* view = root.AddComponent<game::LevelView>();
        // Testing with contains first matters, since kinds[i] on a missing key would insert an
        // entry.
        if (kinds.contains(i)) view->kind = kinds[i];
        if (view->kind == game::LevelKind::BONUS) {
            for (int coin = 0; coin < 3; ++coin) {
                engine::GameObject& object = *engine::GameObject::Create("Coin", test.world().templates());
                object.transform().SetParent(&root.transform(), false);
                object.AddComponent<game::QuenbyCoin>();
            }
        }
        templates.push_back(view);
    }
    test.world().scenes().RegisterScene(1, "Game", [this](engine::Scene& scene) {
        auto& gameManager =
            *engine::GameObject::Create("GameManager", scene)->AddComponent<game::GameManager>();
        auto* fakes =
            engine::GameObject::Create("Collaborators", scene)->AddComponent<RecordingCollaborators>();
        for (game::LevelView* view : templates) gameManager.levels.emplace_back(view);
        gameManager.uIManager = fakes;
        gameManager.drawManager = fakes;
        gameManager.enemyManager = fakes;
        gameManager.bossController = fakes;
        gameManager.characterManager = fakes;
        gameManager.fxManager = fakes;
        gameManager.rateGame = fakes;
        // The hook runs last, so it can replace any collaborator wired above.
        if (buildExtras) buildExtras(scene, gameManager);
    });
}

void LevelCycleTest::LoadGame() {
    EXPECT_TRUE(test.world().scenes().LoadSceneNow(1));
    test.Step();
}

int LevelCycleTest::PlayedTemplate() {
    const std::string name = manager().LevelInPlay()->gameObject().name;
    for (size_t i = 0; i < templates.size(); ++i)
        if (name == templates[i]->gameObject().name + "(Clone)") return static_cast<int>(i);
    return -1;
}

int LevelCycleTest::Pref(const char* key, int fallback) { return engine::PlayerPrefs::GetInt(key, fallback); }

// The default empty prefix fits every name, so the count then covers all events of that type.
size_t LevelCycleTest::CountEvents(const std::string& event, const std::string& namePrefix) {
    const auto& events = game::BrannockSDK::Analytics::events();
    return std::count_if(events.begin(), events.end(),
                         [&](const auto& e) { return e.event == event && e.name.starts_with(namePrefix); });
}

size_t LevelCycleTest::CountCalls(const std::string& call) {
    return std::count(RecordingCollaborators::calls.begin(), RecordingCollaborators::calls.end(), call);
}

RecordingCollaborators& LevelCycleTest::collaborators() {
    // The cast is unchecked: it holds only while drawManager is still the recorder set by the
    // scene builder.
    return *static_cast<RecordingCollaborators*>(manager().drawManager.get());
}
