/*
 * Runs a hidden overlay of development tools: quick taps in one corner open it, and its actions
 * change level, unlock shop items, tune the joystick and switch the rigging mode. Update counts
 * the taps and calls Open, which stops game time and keeps the earlier time scale in state_ for
 * Close to put back. Actions that leave the level call Close first, so that scale is restored
 * before the game manager acts. The hold time and the chest room request go through PlayerPrefs
 * and so outlive the scene: Start reads the first, TakeBasicChestRoomSwitch uses up the second.
 */
#include "game/screens/DeveloperPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "framework/AutoLocalizedText.h"
#include "game/level/GameManager.h"
#include "game/rewards/ShopButton.h"
#include "game/screens/QuenbyJoystick.h"
#include "game/screens/UIManager.h"

namespace game {
namespace {

using engine::PlayerPrefs;

// The shop's per-item lock, "IsItemLocked" + item name: 1 while locked, 0 once unlocked.
constexpr const char* kItemLockedPrefix = "IsItemLocked";

// Null without a game manager as well as without a wired joystick, so callers have one pointer to
// check.
QuenbyJoystick* Joystick() {
    GameManager* gameManager = GameManager::get();
    return gameManager ? gameManager->bJoystick.get() : nullptr;
}

}  // namespace

bool DeveloperPanel::InCorner(engine::Vector2 screenPoint) {
    const engine::World& world = engine::World::Current();
    const float width = static_cast<float>(world.screenWidth());
    const float height = static_cast<float>(world.screenHeight());
    // The smaller ratio decides, so the corner does not grow with a long side: at 1080 × 2400 the
    // ratios are 1 and 1.25 and the side is 160 pixels; at 540 × 1920 it is 80.
    const float side = kCornerSize * std::min(width / 1080.0f, height / 1920.0f);
    // The origin is at the bottom, so the top corner is the upper end of y: on a 1080 × 1920
    // screen, x from 0 to 160 and y from 1760 to 1920.
    return screenPoint.x >= 0 && screenPoint.x <= side && screenPoint.y <= height &&
           screenPoint.y >= height - side;
}

int DeveloperPanel::UnlockAllShopItems() {
    // Buttons are gathered first and changed after the walk, so ShowUnlocked does not run while
    // the scenes' objects are being iterated.
    std::vector<ShopButton*> buttons;
    // The palettes may be hidden (the weapon row on a level without weapons): inactive buttons count too.
    engine::World::Current().scenes().ForEachLiveScene([&](engine::Scene& scene) {
        for (const auto& object : scene.objects())
            if (!object->destroyRequested()) object->GetComponents(buttons);
    });
    int unlocked = 0;
    for (ShopButton* button : buttons) {
        // A nameless button would write the bare prefix as a key.
        if (button->itemName.empty()) continue;
        PlayerPrefs::SetInt(kItemLockedPrefix + button->itemName, 0);
        button->ShowUnlocked();
        // Counts buttons, not distinct items: two buttons of one item add two, and an item already
        // unlocked still counts.
        ++unlocked;
    }
    return unlocked;
}

void DeveloperPanel::Awake() {
    // A player build has no developer panel, whatever built the scene.
    if (!engine::Application::isDevelopmentBuild()) {
        // Disabled, the component gets no Update and counts no taps; Open tests the build again
        // because other code can call it directly.
        SetEnabled(false);
        if (panel) panel->SetActive(false);
    }
}

void DeveloperPanel::Start() {
    // With nothing stored the joystick keeps the hold time it came with. A stored value is
    // clamped, as the store may hold one outside today's range.
    if (!PlayerPrefs::HasKey(JOYSTICK_HOLD_TIME)) return;
    if (QuenbyJoystick* joystick = Joystick())
        joystick->SetHoldTime(std::clamp(PlayerPrefs::GetFloat(JOYSTICK_HOLD_TIME), 0.0f, kLongestHold));
}

void DeveloperPanel::Update() {
    if (IsOpen()) return;
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
        const engine::Touch touch = engine::Input::GetTouch(i);
        if (touch.phase != engine::TouchPhase::Began) continue;
        if (!InCorner(touch.position)) {
            // A tap anywhere else breaks the run, so the five must follow one another in the
            // corner.
            state_->taps = 0;
            continue;
        }
        // Unscaled time keeps the window in real seconds even while the game is slowed or stopped.
        const double now = engine::Time::unscaledTime();
        // The window is measured from the first tap, and a late tap becomes the first of a new
        // run. Taps at 0, 0.5, 1, 1.5 and 2.1 s do not open the panel: the fifth comes 2.1 s after
        // the first, so the count restarts at 1.
        if (state_->taps == 0 || now - state_->firstTap > kTapWindowSeconds) {
            state_->taps = 0;
            state_->firstTap = now;
        }
        if (++state_->taps >= kTaps) {
            state_->taps = 0;
            Open();
            return;
        }
    }
}

bool DeveloperPanel::IsOpen() const { return panel && panel->activeSelf(); }

void DeveloperPanel::Open() {
    // The IsOpen test protects the saved time scale: a second Open would save the 0 set by the
    // first, and Close would then leave the game stopped.
    if (!engine::Application::isDevelopmentBuild() || !panel || IsOpen()) return;
    // The level stands still while the panel is up.
    state_->timeScaleBeforeOpen = engine::Time::timeScale();
    engine::Time::SetTimeScale(0);
    if (statusText) AutoLocalizedText::ShowPlain(*statusText, "");
    panel->SetActive(true);
    Refresh();
    engine::Log::Info("Developer panel opened");
}

void DeveloperPanel::Close() {
    // Does nothing on a closed panel, so the level actions can call it freely without writing an
    // old time scale over the current one.
    if (!IsOpen()) return;
    panel->SetActive(false);
    engine::Time::SetTimeScale(state_->timeScaleBeforeOpen);
}

void DeveloperPanel::NextLevel() {
    Close();
    if (GameManager* gameManager = GameManager::get()) gameManager->GoToNextLevel(false);
}

void DeveloperPanel::PreviousLevel() {
    Close();
    if (GameManager* gameManager = GameManager::get()) gameManager->GoToPreviousLevel();
}

void DeveloperPanel::UnlockEveryItem() {
    const int count = UnlockAllShopItems();
    engine::Log::Info("Developer panel: " + std::to_string(count) + " shop items unlocked");
    if (statusText)
        AutoLocalizedText::Show(*statusText, "DEV_ITEMS_UNLOCKED", "{0} items unlocked", {std::to_string(count)});
}

void DeveloperPanel::ToggleDrawMode() {
    if (UIManager* screens = UIManager::get()) screens->SetDrawWithButtons();
    Refresh();
}

void DeveloperPanel::OpenBasicChestRoom() {
    // The room's own switch, read when the scene is built: the level starts again with the room open.
    PlayerPrefs::SetInt(BASIC_CHEST_ROOM, 1);
    Close();
    if (GameManager* gameManager = GameManager::get()) gameManager->RestartGame();
}

bool DeveloperPanel::TakeBasicChestRoomSwitch() {
    if (!engine::Application::isDevelopmentBuild() || PlayerPrefs::GetInt(BASIC_CHEST_ROOM, 0) != 1) return false;
    // The key goes before the answer is given, so the next scene built is an ordinary one again.
    // Outside a development build the key is neither read nor removed.
    PlayerPrefs::DeleteKey(BASIC_CHEST_ROOM);
    return true;
}

// Rounds the new time to a whole number of steps before storing it: from 0.32 a longer press gives
// 0.37 / 0.05 = 7.4, rounded to 7, so 0.35. Without a joystick nothing is stored.
void DeveloperPanel::ChangeHold(float seconds) {
    QuenbyJoystick* joystick = Joystick();
    if (!joystick) return;
    // Whole steps, so repeated presses land on round values.
    const float steps = std::round((joystick->GetHoldTime() + seconds) / kHoldStep);
    // At the ends a press changes nothing: 1.0 plus a step is 1.05, cut back to 1.0.
    const float hold = std::clamp(steps * kHoldStep, 0.0f, kLongestHold);
    joystick->SetHoldTime(hold);
    PlayerPrefs::SetFloat(JOYSTICK_HOLD_TIME, hold);
    Refresh();
}

// Reads each value back from its owner rather than keeping a copy here. Every label is optional,
// and the level label keeps its old text when there is no game manager.
void DeveloperPanel::Refresh() {
    if (levelText)
        if (const GameManager* gameManager = GameManager::get())
            AutoLocalizedText::Show(*levelText, "DEV_LEVEL_N", "Level {0}",
                                    {std::to_string(gameManager->CurrentFakeLevelIndex())});
    if (holdTimeText) {
        const QuenbyJoystick* joystick = Joystick();
        char seconds[16];
        std::snprintf(seconds, sizeof seconds, "%.2f", joystick ? joystick->GetHoldTime() : 0.0f);
        if (joystick)
            AutoLocalizedText::Show(*holdTimeText, "DEV_HOLD_TIME", "Joystick hold {0} s", {seconds});
        else
            AutoLocalizedText::Show(*holdTimeText, "DEV_NO_JOYSTICK", "No joystick");
    }
    if (drawModeText) {
        if (UIManager::DrawsWithButtons())
            AutoLocalizedText::Show(*drawModeText, "DEV_RIGGING_MARKERS", "Rigging: markers");
        else
            AutoLocalizedText::Show(*drawModeText, "DEV_RIGGING_AUTOMATIC", "Rigging: automatic");
    }
}

}  // namespace game
