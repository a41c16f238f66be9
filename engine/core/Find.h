#pragma once
#include <algorithm>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace engine {

namespace detail {
// The objects of `scene` holding a T, each once, in the scene's order; each scene knows which objects hold
// each concrete type, so the search never visits the others.
template <class T>
std::vector<GameObject*> HoldersInOrder(const Scene& scene) {
    std::vector<GameObject*> holders;
    for (size_t type = 0; type < scene.typesHeld(); ++type) {
        const std::vector<GameObject*>& held = scene.HoldersOf(type);
        if (held.empty()) continue;
        // Whether the type is a T, asked of one of its components.
        bool isA = false;
        for (const auto& component : held.front()->components())
            if (static_cast<size_t>(component->cachedTypeIndex()) == type) {
                isA = CastComponent<T>(component.get()) != nullptr;
                break;
            }
        if (isA) holders.insert(holders.end(), held.begin(), held.end());
    }
    std::sort(holders.begin(), holders.end(),
              [](const GameObject* a, const GameObject* b) { return a->sceneOrder() < b->sceneOrder(); });
    holders.erase(std::unique(holders.begin(), holders.end()), holders.end());
    return holders;
}
}  // namespace detail

// Every component of type T on active objects of the loaded scenes (with `includeInactive`, on inactive
// ones too), in creation order.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> found;
    World::Current().scenes().ForEachLiveScene([&](Scene& scene) {
        for (GameObject* object : detail::HoldersInOrder<T>(scene))
            if (!object->destroyRequested() && (includeInactive || object->activeInHierarchy()))
                object->GetComponents(found);
    });
    return found;
}

template <class T>
T* FindObjectOfType() {
    T* found = nullptr;
    World::Current().scenes().ForEachLiveScene([&](Scene& scene) {
        if (found) return;
        for (GameObject* object : detail::HoldersInOrder<T>(scene))
            if (!object->destroyRequested() && object->activeInHierarchy()) {
                found = object->GetComponent<T>();
                return;
            }
    });
    return found;
}

}  // namespace engine
