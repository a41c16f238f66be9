#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneSingleton.h"
#include "engine/tween/Ease.h"
#include "game/level/LevelCollaborators.h"

namespace engine {
class GameObject;
}

namespace game {

// The key icons held, one per slot. Hidden until the first level that holds a key; rebuilt from the stored
// count when the win sequence starts, and one icon more for each key collected in the level.
class KeyPanelController : public engine::Behaviour, public engine::SceneSingleton<KeyPanelController>, public LevelKeyPanel {
public:
    ENGINE_COMPONENT(KeyPanelController)

    // Key-value store entry: the keys held.
    static constexpr const char* CURRENT_KEYS = "CurrentKeys";
    // Keys a player can hold: the chest rooms' key slots.
    static constexpr int32_t kMaxKeys = 3;

    std::vector<engine::Ref<engine::GameObject>> keyPlaceholders;  // one per slot, in order
    engine::Ref<engine::GameObject> unlockedKeyPrefab;             // a key icon
    int32_t currentKey = 0;                                        // icons shown
    engine::Ease apparitionEase = engine::Ease::OutBack;
    float animationTime = 0.35f;  // seconds of an icon's scale-in
    float flightTime = 0.6f;      // seconds of a collected key's flight to its slot
    std::string playerPrefCode = "KeysAlreadyShown";
    bool keyAlreadyFound = false;

    // "CurrentKeys", brought back into [0, kMaxKeys] (and stored so) when damaged.
    static int32_t StoredKeys();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetKeys() override;
    // One icon more, scaled in at its slot; nothing once every slot is filled.
    void UnlockKey();
    // The same, the icon flying in from a screen pixel (where a key was collected).
    void UnlockKeyFrom(engine::Vector2 screenPoint);

private:
    engine::GameObject* AddIcon();
    engine::NotCopied<std::vector<engine::Ref<engine::GameObject>>> unlokedKeys;
};

}  // namespace game
