#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/RoutineId.h"

namespace engine {

struct Collision;
class Collider;
class Routine;

// A component with per-frame hooks, contact callbacks and routines. The hooks are called only while the
// behaviour is enabled and its object active; contact callbacks arrive even when it is disabled. A stage
// of the frame visits only the behaviours whose type overrides its hook (ENGINE_COMPONENT finds them).
class Behaviour : public Component {
public:
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}

    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionStay(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerStay(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    // The application went to the background or lost focus (true), or came back (false).
    virtual void OnApplicationPause(bool paused) {}

    // Runs the routine to its first wait. Fails (logged, null id) while the object is inactive.
    // Routines are a layer above the core: these three live with the scheduler (engine/routine), and a
    // source that writes a routine includes engine/routine/Routine.h.
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

    bool started() const { return started_; }

protected:
    Behaviour() = default;
    Behaviour(const Behaviour& other) = default;

private:
    friend class World;
    Behaviour* AsBehaviour() override { return this; }
    NotCopied<bool> started_;
    NotCopied<bool> startPending_;
    NotCopied<bool> hooksRead_;  // hooks_ is read from the type once, on the first enable
    NotCopied<detail::FrameHooks> hooks_;
    // Index in each of the world's per-hook lists, -1 when not in it.
    NotCopied<std::array<int, 4>, -1, -1, -1, -1> frameSlots_;
};

}  // namespace engine
