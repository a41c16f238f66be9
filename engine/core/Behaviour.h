#pragma once
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

struct Collision;
class Collider;

// A component with per-frame hooks, contact callbacks and routines. The hooks are called only while the
// behaviour is enabled and its object active; contact callbacks arrive even when it is disabled.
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
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

    bool started() const { return started_; }

protected:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other) {}

private:
    friend class World;
    bool started_ = false;
    bool startPending_ = false;
    int updateSlot_ = -1;  // index in the world's list of active behaviours
};

}  // namespace engine
