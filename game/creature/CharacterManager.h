#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {
class Transform;
}

namespace game {

class StickmanDefender;

// Owns the creature: the defender template the player draws on, and sending the finished creature into
// the level. The game scene's singleton.
class CharacterManager : public engine::Behaviour {
public:
    ENGINE_COMPONENT(CharacterManager)

    // Wired in the scene before the manager's object is activated (its creation makes the first template).
    bool invertControls = false;
    std::vector<engine::Ref<StickmanDefender>> defenderPrefabs;  // one is picked at random per drawing
    engine::Ref<engine::Transform> modelingZone;                 // where the template being drawn on lives
    engine::Ref<engine::Transform> spawnZone;                    // where the creature lands in the level
    engine::Ease jumpAnimation = engine::Ease::OutQuad;

    engine::Ref<StickmanDefender> currentDefender;        // the template being drawn on
    engine::Ref<StickmanDefender> currentGroundDefender;  // the creature in play, or none
    // The creature kept from the previous level; survives scene reloads.
    static inline engine::Ref<StickmanDefender> previousDefender;
    float speed = 5.0f;  // world units per second at full input
    // Size of the creature in the level against its size as drawn (1 = as drawn, > 0), reached during the
    // landing jump. The drawing is made a couple of metres from the camera, so as drawn the creature would
    // stand about a metre tall, half an enemy's height.
    float landingScale = 1.7f;
    // The creature's scale in the level: the modelling zone's world scale × landingScale.
    engine::Vector3 LandedScale() const;

    static constexpr float kJumpHeight = 3.0f;  // world units above the straight path
    static constexpr float kJumpSeconds = 1.0f;
    static constexpr float kSpinSeconds = 0.33333334f;  // per half turn; three half turns in all
    static constexpr int kSpinTurns = 3;

    // The instance in the loaded scene, found on first use; null when there is none.
    static CharacterManager* get();

    void Awake() override;

    // A fresh template, chosen at random from `defenderPrefabs`, under `modelingZone`.
    void NewDefender();
    // Puts the creature into play: the drawn one with a landing jump, or (`reusePrevious`) the one kept
    // from the previous level, straight onto the spawn point.
    void SendCharacter(bool reusePrevious);
    void ToggleAttachPoints();

private:
    engine::Routine EnableAnimatorNextFrame(engine::Ref<StickmanDefender> defender);
};

}  // namespace game
