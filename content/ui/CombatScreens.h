#pragma once

namespace engine {
class Scene;
}

namespace game {

class DamagePanel;
class FxManager;
class HealthBarControllerUI;
class SaveMePopupController;

// The fight's screen pieces of the game scene: the HUD health bar (shrunk until a creature is sent), the
// red low-health overlay, the save-me popup (hidden) and the effects manager with its effect templates.
struct CombatScreens {
    HealthBarControllerUI* healthBar = nullptr;
    DamagePanel* damagePanel = nullptr;
    SaveMePopupController* saveMePopup = nullptr;
    FxManager* fxManager = nullptr;

    static CombatScreens Build(engine::Scene& scene);
};

}  // namespace game
