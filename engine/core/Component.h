#pragma once
#include <memory>

#include "engine/core/ComponentTypes.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

// Every concrete component declares itself copyable for Instantiate with this line, which also enters it
// in the list of component types (see ComponentTypes.h).
#define ENGINE_COMPONENT(Type)                                                                            \
    std::unique_ptr<::engine::Component> Clone() const override { return std::make_unique<Type>(*this); } \
    inline static const bool componentTypeRegistered_ =                                                   \
        ::engine::detail::RegisterComponentType<Type>(#Type, __FILE__);

// A part of a game object. The engine calls the lifecycle hooks (see World for the order).
class Component : public Object {
public:
    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    template <class T>
    T* GetComponent() const;

    bool enabled() const { return enabled_; }
    // Disabling keeps running routines; only deactivation of the object stops them.
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enableDelivered_; }
    bool awoken() const { return awoken_; }

    virtual std::unique_ptr<Component> Clone() const = 0;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The object or one of its ancestors got a new parent.
    virtual void OnTransformParentChanged() {}

protected:
    Component() = default;
    // A copy belongs to no object yet and has run no lifecycle hook.
    Component(const Component& other) = default;

private:
    friend class GameObject;
    friend class World;
    NotCopied<GameObject*> gameObject_;
    bool enabled_ = true;
    NotCopied<bool> awoken_;
    NotCopied<bool> enableDelivered_;  // OnEnable delivered and OnDisable not yet
    NotCopied<bool> destroyRequested_;
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
}  // namespace engine
