#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "framework/AutoLocalizedText.h"
#include "framework/DbManagerBase.h"
#include "framework/UserSettings.h"
#include "game/creature/DrawScreenFixture.h"

namespace game {
namespace {

constexpr const char* LANGUAGES[] = {"es", "en", "zhs", "fr", "de", "ja", "pt", "ru", "it", "cat", "zhh"};

class GameSceneTexts : public DrawScreenTest {
protected:
    // Every localised label the game scene builds, shown or not.
    static std::vector<AutoLocalizedText*> Labels() {
        std::vector<AutoLocalizedText*> labels;
        for (engine::GameObject* root : engine::World::Current().scenes().GetActiveScene().GetRootGameObjects())
            for (AutoLocalizedText* label : root->GetComponentsInChildren<AutoLocalizedText>(true))
                labels.push_back(label);
        return labels;
    }
    // An object of the scene by name, shown or not.
    static engine::GameObject* Named(const char* name) {
        for (engine::GameObject* root : engine::World::Current().scenes().GetActiveScene().GetRootGameObjects())
            for (engine::Transform* t : root->GetComponentsInChildren<engine::Transform>(true))
                if (t->gameObject().name == name) return &t->gameObject();
        return nullptr;
    }
    // What its first text reads once it is shown (a label is filled in when it first comes up).
    std::string Reads(const char* name) {
        engine::GameObject* object = Named(name);
        if (!object) return std::string("<no ") + name + ">";
        for (engine::Transform* t = &object->transform(); t; t = t->parent()) t->gameObject().SetActive(true);
        Frames(1);
        engine::Text* text = object->GetComponentInChildren<engine::Text>(true);
        return text ? text->text : std::string("<no text on ") + name + ">";
    }
};

// Each caption of the game scene has its row in the texts table, written in all eleven languages.
TEST_F(GameSceneTexts, EveryCaptionHasItsTextInEveryLanguage) {
    LoadLevel();
    DbManagerBase& db = *DbManagerBase::get();
    std::set<std::string> keys;
    for (const AutoLocalizedText* label : Labels()) keys.insert(label->localizedKey());
    EXPECT_GT(keys.size(), 30u) << "the draw screen, the play, the results, the offers and the prompt";
    for (const std::string& key : keys) {
        const LocalizedText* row = db.GetTextByKey(key);
        ASSERT_NE(row, nullptr) << key;
        for (const char* language : LANGUAGES) {
            const std::string* text = row->Column(language);
            ASSERT_NE(text, nullptr) << language;
            EXPECT_FALSE(text->empty()) << key << " in " << language;
        }
    }
    EXPECT_EQ(engine::Log::Count("There is no LocalizedText with the key"), 0u);
}

// A Spanish player reads Spanish: the level caption, the draw screen's controls, the result panels.
TEST_F(GameSceneTexts, ASpanishPlayerReadsSpanish) {
    LoadLevel(7);
    DbManagerBase::get()->userSettings()->SetLanguage("Spanish");
    LoadLevel(7);  // the screens are built again in the player's language
    EXPECT_EQ(Reads("LevelCaption"), "NIVEL 7");
    EXPECT_EQ(Reads("Tap To Start"), "TOCA PARA DIBUJAR");
    Tap("Tap To Start");
    EXPECT_EQ(Reads("Rig Button"), "¡LISTO!");
    EXPECT_EQ(Reads("HEAD Marker"), "CABEZA");
    EXPECT_EQ(Reads("Win Header"), "¡GENIAL!");
    EXPECT_EQ(Reads("Retry Button"), "REINTENTAR");
}

}  // namespace
}  // namespace game
