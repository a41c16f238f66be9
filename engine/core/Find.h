#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace engine {

// Every component of type T on active objects of the loaded scenes, in creation order.
template <class T>
std::vector<T*> FindObjectsOfType() {
    std::vector<T*> found;
    World::Current().scenes().ForEachLiveScene([&](Scene& scene) {
        for (const auto& object : scene.objects()) {
            // Most objects have no T: the walk up the hierarchy is left for those that do.
            const size_t before = found.size();
            object->GetComponents(found);
            if (found.size() != before && (object->destroyRequested() || !object->activeInHierarchy()))
                found.resize(before);
        }
    });
    return found;
}

template <class T>
T* FindObjectOfType() {
    T* found = nullptr;
    World::Current().scenes().ForEachLiveScene([&](Scene& scene) {
        for (const auto& object : scene.objects()) {
            if (found || object->destroyRequested()) continue;
            if (T* candidate = object->GetComponent<T>(); candidate && object->activeInHierarchy())
                found = candidate;
        }
    });
    return found;
}

}  // namespace engine
