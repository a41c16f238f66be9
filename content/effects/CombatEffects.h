#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

// The one-shot effect templates of the fight, built once per world into its template store. Each copy
// plays when placed and removes itself when its particles are gone.
struct CombatEffects {
    engine::GameObject* explosion = nullptr;   // the creature's landing
    engine::GameObject* energyNova = nullptr;  // the revive
    engine::GameObject* reviveBeam = nullptr;  // after a save-me video
    engine::GameObject* inkSplash = nullptr;   // where a fighter falls

    static const CombatEffects& Get();
};

}  // namespace game
