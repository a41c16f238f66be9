#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/NotCopied.h"
#include "engine/routine/Routine.h"
#include "game/level/LevelCoin.h"

namespace engine {
class BoxCollider;
}

namespace game {

// A coin lying in a level or released by a money block. It drops onto the ground when it appears; the
// first touch of any part of the defender collects it, and it flies to the counter's corner of the screen
// and pays 1 coin when it gets there.
class QuenbyCoin : public engine::Behaviour, public LevelCoin {
public:
    ENGINE_COMPONENT(QuenbyCoin)

    // World units and seconds of the pickup flight.
    static constexpr float kDropSeconds = 0.3f;
    static constexpr float kSpinSeconds = 1.8f;  // one turn about the vertical while it lies in the level
    static constexpr float kFlightDepth = 8.0f;  // in front of the camera
    static constexpr float kFlightSpeed = 6.0f;  // per second, camera-local
    static constexpr float kArrivalDistance = 0.5f;
    static constexpr float kShrinkDelay = 0.4f;
    static constexpr float kShrinkSeconds = 0.7f;
    static constexpr float kShrink = 0.19f;  // taken off the scale on every axis

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // The trigger becomes (size, 3.25 × size, size) in the coin's own units.
    void MakeBiggerCollider(float size);

    // The creature picked it up.
    engine::Event<> OnCollected;

    void TakeAway() override;

    bool collected() const { return collected_; }
    bool paid() const { return paid_; }

private:
    engine::NotCopied<bool> collected_;
    engine::NotCopied<bool> paid_;

    engine::BoxCollider* Trigger();
    void Collect();
    engine::Routine GoToUI();
    void Pay();
};

}  // namespace game
