#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// A chest key lying in a level. The defender collects it by touching it, once per shown level number: a
// level replayed under the same number (after a loss) no longer shows the key it gave.
class ChestKey : public engine::Behaviour {
public:
    ENGINE_COMPONENT(ChestKey)

    // Key-value store entries.
    static constexpr const char* CURRENT_KEY_ALREADY_CATCHED = "CurrentKeyAlreadyCatched";
    static constexpr const char* CURRENT_KEY_CATCHED_LEVEL = "CurrentKeyCatchedLevel";

    engine::Ref<engine::GameObject> spawnParticles;  // optional burst where the key was collected
    float spinSpeed = 120;                           // degrees per second about the vertical, for the look
    // The defender took it (also with every key slot full).
    engine::Event<> OnKeyTaken;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void Collect();
    engine::NotCopied<bool> collected_;
};

}  // namespace game
