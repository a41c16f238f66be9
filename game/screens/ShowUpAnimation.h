#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Connection.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {
class RectTransform;
}

namespace game {

// Slides a panel in from `initialPosition` when it comes on, to a place that keeps clear of the ad banner:
// `finalPositionWithBanner` while a banner shows, `finalPosition` otherwise; a banner that comes or goes
// once the panel is in place moves it within 0.15 s.
class ShowUpAnimation : public engine::Behaviour {
public:
    ENGINE_COMPONENT(ShowUpAnimation)

    static constexpr float kAdjustSeconds = 0.15f;

    engine::Vector2 initialPosition{0, -1500};  // anchored positions, canvas units
    engine::Vector2 finalPosition{0};
    engine::Vector2 finalPositionWithBanner{0, 180};
    engine::Ease animCurve = engine::Ease::OutBack;
    float animTime = 0.65f;  // seconds, >= 0
    engine::Ref<engine::RectTransform> selfRect;  // its own rectangle; found on the object when not wired
    engine::Event<> OnAnimationComplete;
    bool startOnEnable = true;
    bool adjustTobanners = true;  // kept for the scene's authors; the banner is always kept clear of
    bool alreadyMoved = false;

    void Awake() override;
    void OnEnable() override;

    engine::Vector2 GetFinalPosition() const;
    void Movement();
    void AdjustWithBanner();
    void AdjustWithoutBanner();

private:
    void SlideTo(engine::Vector2 position, float seconds);
    engine::Connection bannerChange_;
};

}  // namespace game
