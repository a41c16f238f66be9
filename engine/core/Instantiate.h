#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

// Deep copy of a live hierarchy or a template: objects, components and field values. References that
// point inside the copied hierarchy point at the copies; others are kept. The copy is named after the
// original + "(Clone)". An active copy in a live scene is woken (Awake, OnEnable) inside the call; Start
// comes before its first Update.
GameObject* Instantiate(const GameObject& original);
// With a parent only, the local pose of the original is kept (or its world pose, if `worldPositionStays`).
GameObject* Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays = false);
GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);

// Copies the component's whole object and returns the matching component of the copy.
template <class T>
T* Instantiate(const T& component, Vector3 position, Quaternion rotation, Transform* parent = nullptr) {
    GameObject* copy = Instantiate(component.gameObject(), position, rotation, parent);
    return copy ? copy->GetComponent<T>() : nullptr;
}
template <class T>
T* Instantiate(const T& component, Transform* parent = nullptr) {
    GameObject* copy =
        parent ? Instantiate(component.gameObject(), parent) : Instantiate(component.gameObject());
    return copy ? copy->GetComponent<T>() : nullptr;
}

}  // namespace engine
