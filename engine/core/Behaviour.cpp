/*
 * Passes coroutine calls to the current world's scheduler, with this behaviour as the owner.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

RoutineId Behaviour::StartCoroutine(Routine routine) {
    // Only the object's activity counts, so a disabled behaviour on an active object can still
    // start routines.
    if (!gameObject().activeInHierarchy()) {
        Log::Error("Coroutine couldn't be started because the game object '" + gameObject().name +
                   "' is inactive!");
        return {};
    }
    return World::Current().routines().Start(*this, std::move(routine));
}

void Behaviour::StopCoroutine(RoutineId id) { World::Current().routines().Stop(id); }

void Behaviour::StopAllCoroutines() { World::Current().routines().StopAll(*this); }

}  // namespace engine
