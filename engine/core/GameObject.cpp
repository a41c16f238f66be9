/*
 * Builds, clones, activates and reparents scene nodes, and decides when their components are told.
 * A new object gets its transform at once as its first component, while a clone starts empty and
 * receives copies of the original's components. Changes to activity or enabling store their flag
 * first, and the World is asked to deliver callbacks only when the object is in a live scene.
 * Parent links are kept in the transforms, so walks up and down the hierarchy go through them.
 */
#include "engine/core/GameObject.h"

#include <cassert>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(std::string name, Scene* scene) : Object(std::move(name)), scene_(scene) {
    // Wired by hand rather than through AttachComponent, so the transform gets no Awake here.
    auto transform = std::make_unique<Transform>();
    transform->gameObject_ = this;
    transform_ = transform.get();
    components_.push_back(std::move(transform));
}

// Leaves scene, transform and components unset; CloneAlone must supply the last two before
// transform() may be used.
GameObject::GameObject(const GameObject& original, CloneTag)
    : Object(original), layer(original.layer), tag(original.tag), activeSelf_(original.activeSelf_) {}

GameObject::~GameObject() {
    if (transform_) {
        // Children can outlive this object, so the links in both directions are cut before the
        // transform is freed.
        transform_->DetachFromParent();
        for (Transform* child : transform_->children_.get()) child->parent_ = nullptr;
        transform_->children_->clear();
    }
    // Components go in reverse order of addition; the transform, added first, goes last.
    while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name) {
    return Create(std::move(name), World::Current().scenes().GetActiveScene());
}

GameObject* GameObject::Create(std::string name, Scene& scene) {
    return &scene.Adopt(std::unique_ptr<GameObject>(new GameObject(std::move(name), &scene)));
}

GameObject* GameObject::Find(std::string_view name) {
    GameObject* found = nullptr;
    World::Current().scenes().ForEachLiveScene([&](Scene& scene) {
        // The lambda cannot stop the walk over scenes, so the test of found keeps the first match
        // while the rest are still visited.
        for (const auto& object : scene.objects())
            if (!found && object->name == name && object->activeInHierarchy() && !object->destroyRequested_)
                found = object.get();
    });
    return found;
}

std::unique_ptr<GameObject> GameObject::CloneAlone() const {
    auto copy = std::unique_ptr<GameObject>(new GameObject(*this, CloneTag{}));
    for (const auto& component : components_) {
        if (component->destroyRequested_) continue;
        std::unique_ptr<Component> clone = component->Clone();
        assert(typeid(*clone) == typeid(*component) && "a component type lacks ENGINE_COMPONENT");
        clone->gameObject_ = copy.get();
        if (auto* transform = dynamic_cast<Transform*>(clone.get())) copy->transform_ = transform;
        copy->components_.push_back(std::move(clone));
    }
    return copy;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->ParentObject())
        if (!o->activeSelf_) return false;
    return true;
}

size_t GameObject::ChildCount() const { return transform_->children().size(); }
GameObject& GameObject::ChildAt(size_t index) const { return transform_->children()[index]->gameObject(); }
GameObject* GameObject::ParentObject() const {
    return transform_->parent() ? &transform_->parent()->gameObject() : nullptr;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Under an inactive parent the object stays inactive in the hierarchy either way, so only its
    // own flag is stored.
    bool parentActive = !ParentObject() || ParentObject()->activeInHierarchy();
    activeSelf_ = active;
    if (!parentActive || !scene_ || !scene_->live() || destroyRequested_) return;
    if (active)
        World::Current().ActivateTree(*this);
    else
        World::Current().DeactivateTree(*this);
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component& added = *component;
    added.gameObject_ = this;
    components_.push_back(std::move(component));
    if (scene_) scene_->NoteComponentAdded(*this, added);
    if (scene_ && scene_->live() && activeInHierarchy() && !destroyRequested_) {
        // Set before the call so that SetEnabled already works inside Awake. Awake may also
        // disable the component or deactivate the object, hence the second look at the flags;
        // enableDelivered_ keeps OnEnable from arriving twice.
        added.awoken_ = true;
        added.Awake();
        if (added.enabled_ && !added.enableDelivered_ && activeInHierarchy())
            World::Current().DeliverEnable(added);
    }
}

void GameObject::Reparent(Transform* parent) {
    // Activity is sampled before and after the move. An active object put under an inactive parent
    // goes from true to false, so its tree is deactivated although its own flag is untouched.
    bool wasActive = activeInHierarchy();
    transform_->DetachFromParent();
    transform_->AttachTo(parent, -1);
    if (parent && parent->gameObject().scene_ && parent->gameObject().scene_ != scene_)
        parent->gameObject().scene_->AdoptTree(*this);
    bool isActive = activeInHierarchy();
    if (wasActive == isActive || !scene_ || !scene_->live() || destroyRequested_) return;
    if (isActive)
        World::Current().ActivateTree(*this);
    else
        World::Current().DeactivateTree(*this);
}

void GameObject::NotifyParentChanged() {
    // By index, since a callback that adds a component may reallocate the vector.
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->OnTransformParentChanged();
    for (Transform* child : transform_->children()) child->gameObject().NotifyParentChanged();
}

Transform& Component::transform() const { return gameObject_->transform(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled || dynamic_cast<Transform*>(this)) return;
    enabled_ = enabled;
    GameObject& owner = *gameObject_;
    // Before Awake only the flag changes; AttachComponent reads it once Awake has returned.
    if (!awoken_ || !owner.scene() || !owner.scene()->live() || !owner.activeInHierarchy()) return;
    if (enabled && !enableDelivered_)
        World::Current().DeliverEnable(*this);
    else if (!enabled && enableDelivered_)
        World::Current().DeliverDisable(*this);
}

}  // namespace engine
