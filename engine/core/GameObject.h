#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class Transform;
class Scene;
namespace detail {
struct Cloner;
template <class T>
T* CastComponent(Component* component);
}

// A node of a scene: a transform, a list of components, an active flag, a layer and a tag.
class GameObject final : public Object {
public:
    // Creates an empty object in the active scene, or in `scene`.
    static GameObject* Create(std::string name = "GameObject");
    static GameObject* Create(std::string name, Scene& scene);
    // First active object of that name in the loaded scenes.
    static GameObject* Find(std::string_view name);

    ~GameObject() override;

    Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        AttachComponent(std::move(component));
        return raw;
    }
    template <class T>
    T* GetComponent() const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    void SetActive(bool active);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    bool CompareTag(std::string_view other) const { return tag == other; }
    // Destroy has been called and has taken effect: the object only waits to be freed.
    bool destroyRequested() const { return destroyRequested_; }
    // Grows with each object its scene takes in: the order of the scene's objects.
    uint64_t sceneOrder() const { return sceneOrder_; }

    // Read live by physics and queries, so a change takes effect at once.
    int layer = 0;
    std::string tag = "Untagged";

private:
    friend class World;
    friend class Scene;
    friend class Transform;
    friend struct detail::Cloner;
    GameObject(std::string name, Scene* scene);
    void AttachComponent(std::unique_ptr<Component> component);
    // Moves the object under `parent` and tells its components when that changes whether it is active.
    void Reparent(Transform* parent);
    void NotifyParentChanged();
    // Copy of this object and its components, without children and outside any scene; Instantiate
    // places it. Takes the handles Instantiate reserved.
    std::unique_ptr<GameObject> CloneAlone() const;
    size_t ChildCount() const;
    GameObject& ChildAt(size_t index) const;
    GameObject* ParentObject() const;
    struct CloneTag {};
    GameObject(const GameObject& original, CloneTag);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;
    template <class T>
    void CollectInSubtree(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool destroyRequested_ = false;
    uint64_t sceneOrder_ = 0;
};

}  // namespace engine

namespace engine {

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& component : components_)
        if (auto* typed = detail::CastComponent<T>(component.get())) return typed;
    return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& component : components_)
        if (auto* typed = detail::CastComponent<T>(component.get())) out.push_back(typed);
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    // Children below an inactive one are skipped on the way down, so only the top asks its ancestors.
    if (!includeInactive && !activeInHierarchy()) return;
    CollectInSubtree(out, includeInactive, firstOnly);
}

template <class T>
void GameObject::CollectInSubtree(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    for (const auto& component : components_) {
        if (auto* typed = detail::CastComponent<T>(component.get())) {
            out.push_back(typed);
            if (firstOnly) return;
        }
    }
    for (size_t i = 0, n = ChildCount(); i < n; ++i) {
        GameObject& child = ChildAt(i);
        if (!includeInactive && !child.activeSelf()) continue;
        child.CollectInSubtree(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, true);
    return found.empty() ? nullptr : found.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, false);
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->ParentObject())
        if (T* found = o->GetComponent<T>()) return found;
    return nullptr;
}

}  // namespace engine

#include "engine/core/Transform.h"
