#include "game/level/DeveloperShortcuts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/combat/Stickman.h"
#include "game/creature/CharacterDataManager.h"
#include "game/level/GameManager.h"
#include "game/rewards/CurrencyManager.h"

namespace game {
namespace {
constexpr float kDeveloperBlow = 3;  // health points: a few presses show the overlay, the death and the save-me offer
constexpr int32_t kDeveloperCoins = 100;  // enough to try the shop's purchases
}  // namespace

void DeveloperShortcuts::Update() {
    using engine::Input;
    using engine::KeyCode;
    GameManager* gameManager = GameManager::get();
    if (!gameManager) return;
    if (Input::GetKeyDown(KeyCode::N)) gameManager->GoToNextLevel(false);
    if (Input::GetKeyDown(KeyCode::P)) gameManager->GoToPreviousLevel();
    if (Input::GetKeyDown(KeyCode::R)) gameManager->RestartGame();
    if (Input::GetKeyDown(KeyCode::F)) gameManager->EndGame(true);
    if (Input::GetKeyDown(KeyCode::A)) engine::Time::SetTimeScale(gameManager->acceleratedTimeScale);
    if (Input::GetKeyDown(KeyCode::Z)) engine::Time::SetTimeScale(gameManager->slowTimescale);
    if (Input::GetKeyDown(KeyCode::S)) SaveCreature();
    if (Input::GetKeyDown(KeyCode::L)) LoadCreature();
    if (Input::GetKeyDown(KeyCode::K) && gameManager->characterManager)
        if (engine::GameObject* creature = gameManager->characterManager->groundDefender())
            if (auto* fighter = creature->GetComponent<Stickman>()) fighter->GetDamage(kDeveloperBlow, nullptr);
    // Paid like any reward, so the stored balance stays what the player holds.
    if (Input::GetKeyDown(KeyCode::C))
        if (CurrencyManager* coins = CurrencyManager::get()) coins->AddCoins(kDeveloperCoins);
    if (Input::GetKeyUp(KeyCode::A) || Input::GetKeyUp(KeyCode::Z))
        engine::Time::SetTimeScale(gameManager->originalTimeScale);
}

void DeveloperShortcuts::SaveCreature() {
    CharacterDataManager* snapshots = CharacterDataManager::get();
    GameManager* gameManager = GameManager::get();
    engine::GameObject* creature =
        gameManager && gameManager->characterManager ? gameManager->characterManager->groundDefender() : nullptr;
    if (!snapshots || !creature) {
        engine::Log::Warning("No creature in play to save");
        return;
    }
    const std::string text = snapshots->SaveCharacter(*creature);
    engine::PlayerPrefs::SetString(CharacterDataManager::SAVED_MONSTER, text);
    engine::Log::Info("Saved character " + text);
}

void DeveloperShortcuts::LoadCreature() {
    CharacterDataManager* snapshots = CharacterDataManager::get();
    if (!snapshots) return;
    if (!engine::PlayerPrefs::HasKey(CharacterDataManager::SAVED_MONSTER)) {
        engine::Log::Warning("No saved character to load");
        return;
    }
    (void)snapshots->LoadCharacter(engine::PlayerPrefs::GetString(CharacterDataManager::SAVED_MONSTER));
}

}  // namespace game
