#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

// A panel for developers, present only in development builds: next and previous level, every shop item
// unlocked, and the floating joystick's hold time. Opened by five taps in the screen's top-left corner
// within two seconds, which play never asks for (nothing in that corner takes a tap).
class DeveloperPanel : public engine::Behaviour {
public:
    ENGINE_COMPONENT(DeveloperPanel)

    static constexpr int kTaps = 5;
    static constexpr float kTapWindowSeconds = 2.0f;  // real time from the first tap to the last
    static constexpr float kCornerSize = 160;         // canvas units of the 1080 × 1920 reference
    // Key-value store entry: the joystick hold time chosen here, seconds, applied to every later scene.
    static constexpr const char* JOYSTICK_HOLD_TIME = "Developer_JoystickHoldTime";
    static constexpr float kHoldStep = 0.05f;    // seconds per press
    static constexpr float kLongestHold = 1.0f;  // seconds; the shortest is 0
    // Key-value store entry: 1 asks the next game scene for the basic chest room, open at its start (once).
    static constexpr const char* BASIC_CHEST_ROOM = "Developer_BasicChestRoom";

    engine::Ref<engine::GameObject> panel;  // the overlay, hidden until opened
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> holdTimeText;
    engine::Ref<engine::Text> statusText;
    engine::Ref<engine::Text> drawModeText;

    void Awake() override;
    void Start() override;
    void Update() override;

    bool IsOpen() const;
    void Open();
    void Close();
    void NextLevel();
    void PreviousLevel();
    void UnlockEveryItem();
    void LongerHold() { ChangeHold(kHoldStep); }
    void ShorterHold() { ChangeHold(-kHoldStep); }
    // Automatic rigging or rigging by markers, from the next rigging on.
    void ToggleDrawMode();
    // Plays the level again with the basic chest room open at its start.
    void OpenBasicChestRoom();
    // Whether the scene being built is asked for the basic chest room; the ask is used up.
    static bool TakeBasicChestRoomSwitch();

    // Whether a touch at `screenPoint` (pixels, bottom-left origin) is in the opening corner.
    static bool InCorner(engine::Vector2 screenPoint);
    // Marks every shop item of the loaded scenes unlocked; how many there were.
    static int UnlockAllShopItems();

private:
    void ChangeHold(float seconds);
    void Refresh();

    // The run of corner taps so far and the time scale the panel put aside; a copy starts afresh.
    struct LiveState {
        int taps = 0;
        double firstTap = 0;  // real time of the first tap of the run
        float timeScaleBeforeOpen = 1;
    };
    engine::NotCopied<LiveState> state_;
};

}  // namespace game
