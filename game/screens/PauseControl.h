#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace game {

// The pause control of the play HUD: one button that stops and restarts game time, its two icons, and the
// paused panel (with the restart button) that only shows while the game is paused. The screen manager shows it when the creature
// is sent and hides it when the results come.
class PauseControl : public engine::Behaviour {
public:
    ENGINE_COMPONENT(PauseControl)

    // Wired in the scene; any may be absent.
    engine::Ref<engine::Image> pauseButton;          // pause icon
    engine::Ref<engine::Image> pauseButtonPlayIcon;  // play icon
    engine::Ref<engine::GameObject> hudRestartButton;
    engine::Ref<engine::GameObject> pausePanel;  // the dimmed paused state, with its resume and restart

    // Paused (time scale 0) ↔ the game manager's original speed; from any other speed, the original one.
    void PauseGame();
    // Hiding it also lets time run again: results must never wait on a paused clock.
    void Show(bool show);
    // The restart button: the same level again, at the original speed and without the kept creature.
    void OnRestartGame() { RestartLevel(); }
    // What the restart buttons do (the HUD's and the lose panel's): no interstitial on this way.
    static void RestartLevel();

private:
    void ShowState();
};

}  // namespace game
