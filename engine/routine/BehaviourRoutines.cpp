// Behaviour's routine calls. They are declared in the core and defined here, beside the scheduler, so that
// the core needs no routine header.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

RoutineId Behaviour::StartCoroutine(Routine routine) {
    if (!gameObject().activeInHierarchy()) {
        Log::Error("Coroutine couldn't be started because the game object '" + gameObject().name +
                   "' is inactive!");
        return {};
    }
    return RoutineScheduler::get().Start(*this, std::move(routine));
}

void Behaviour::StopCoroutine(RoutineId id) { RoutineScheduler::get().Stop(id); }

void Behaviour::StopAllCoroutines() { RoutineScheduler::get().StopAll(*this); }

}  // namespace engine
