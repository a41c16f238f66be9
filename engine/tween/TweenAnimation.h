#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

// A tween described by data on a template (what to animate, to which value, how), played on demand or at
// Start. Copies made by Instantiate keep the description but not a running tween.
class TweenAnimation : public Behaviour {
public:
    ENGINE_COMPONENT(TweenAnimation)

    enum class Kind {
        Move,
        LocalMove,
        Scale,
        Rotate,
        LocalRotate,
        PunchPosition,
        PunchScale,
        PunchRotation,
        ShakePosition,
        ShakeRotation,
        ShakeScale
    };

    Kind kind = Kind::Scale;
    Ref<Transform> target;      // null: this object's transform
    Vector3 endValue{1, 1, 1};  // end (or offset, when relative), punch, or shake strength (x)
    float duration = 1;         // seconds
    float delay = 0;            // seconds
    Ease ease = kDefaultEase;
    int loops = 1;  // -1: for ever
    LoopType loopType = LoopType::Restart;
    bool relative = false;
    bool playOnStart = false;
    bool realtime = false;
    int vibrato = 10;       // punch and shake
    float elasticity = 1;   // punch, 0..1
    float randomness = 90;  // shake, degrees

    // Starts the animation (a running one is killed first, staying where it is).
    void Play();
    void Kill(bool complete = false);
    bool IsPlaying() const { return tween_->IsPlaying(); }
    Tween tween() const { return tween_; }

    void Start() override;
    void OnDestroy() override;

private:
    NotCopied<Tween> tween_;
};

}  // namespace engine
