#pragma once

namespace engine {
class Button;
class GameObject;
class Image;
class Scene;
}  // namespace engine

namespace game {

class NoThanksController;
class RewardMultiplierController;
class UIManager;

// The end of a level, built on its own canvas over the HUD and wired into the screen manager: the dark
// backdrop, the win panel (its header, the multiplier button, the plain reward button and a special level's
// sell button sliding up clear of the banner), the lose panel (its header, retry and restart), the flying coin, the confetti shower
// (hung on the camera by the scene) and the full-screen cover of the fades. All hidden but the cover, which
// lifts as the level starts.
struct ResultPanels {
    engine::GameObject* canvas = nullptr;
    RewardMultiplierController* multiplier = nullptr;
    NoThanksController* plainReward = nullptr;
    engine::Button* sell = nullptr;  // on a special level's win: the creature sold to a client instead
    engine::Button* retry = nullptr;
    engine::Button* restart = nullptr;
    engine::GameObject* confettiShower = nullptr;

    static ResultPanels Build(engine::Scene& scene, UIManager& screens);
};

}  // namespace game
