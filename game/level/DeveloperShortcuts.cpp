/*
 * Polls the keyboard each frame and turns key presses into level changes, time scaling, damage,
 * coins and creature snapshots. Update does nothing without a game manager. Saving and loading
 * share one PlayerPrefs entry, so a creature saved with S can be brought back later with L.
 */
#include "game/level/DeveloperShortcuts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/level/GameManager.h"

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
    // The blow has no attacker, hence the null, and lands only if the ground defender exists and
    // has a LevelFighter.
    if (Input::GetKeyDown(KeyCode::K) && gameManager->characterManager)
        if (engine::GameObject* creature = gameManager->characterManager->groundDefender())
            if (auto* fighter = creature->GetComponent<LevelFighter>()) fighter->GetDamage(kDeveloperBlow, nullptr);
    // Paid like any reward, so the stored balance stays what the player holds.
    if (Input::GetKeyDown(KeyCode::C))
        if (coins) coins->AddCoins(kDeveloperCoins);
    // Time scaling lasts while the key is held. Releasing either key restores the original scale,
    // even if the other is still down.
    if (Input::GetKeyUp(KeyCode::A) || Input::GetKeyUp(KeyCode::Z))
        engine::Time::SetTimeScale(gameManager->originalTimeScale);
}

void DeveloperShortcuts::SaveCreature() {
    GameManager* gameManager = GameManager::get();
    // Stays null when the game manager, the character manager or the creature is absent, so one
    // check below covers them all.
    engine::GameObject* creature =
        gameManager && gameManager->characterManager ? gameManager->characterManager->groundDefender() : nullptr;
    if (!snapshots || !creature) {
        engine::Log::Warning("No creature in play to save");
        return;
    }
    const std::string text = snapshots->SaveCharacter(*creature);
    // A single key holds the snapshot, so each save replaces the one before.
    engine::PlayerPrefs::SetString(LevelCreatureSnapshots::SAVED_MONSTER, text);
    engine::Log::Info("Saved character " + text);
}

void DeveloperShortcuts::LoadCreature() {
    if (!snapshots) return;
    // Checking the key first keeps a missing save from reaching LoadCharacter as an empty string.
    if (!engine::PlayerPrefs::HasKey(LevelCreatureSnapshots::SAVED_MONSTER)) {
        engine::Log::Warning("No saved character to load");
        return;
    }
    (void)snapshots->LoadCharacter(engine::PlayerPrefs::GetString(LevelCreatureSnapshots::SAVED_MONSTER));
}

}  // namespace game
