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
        for (const auto& object : scene.objects())
            if (!object->destroyRequested() && object->activeInHierarchy()) object->GetComponents(found);
    });
    return found;
}

template <class T>
T* FindObjectOfType() {
    T* found = nullptr;
    World::Current().scenes().ForEachLiveScene([&](Scene& scene) {
        for (const auto& object : scene.objects()) {
            if (found || object->destroyRequested() || !object->activeInHierarchy()) continue;
            found = object->GetComponent<T>();
        }
    });
    return found;
}

}  // namespace engine
