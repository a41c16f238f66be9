#pragma once
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/ComponentTypes.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"

namespace engine {

class Behaviour;
class Collider;
struct Collision;
class GameObject;
class Transform;

namespace detail {
// The per-frame hooks a concrete behaviour type overrides, and whether it hears the application pause.
// The world visits a behaviour only for the hooks it has, so a behaviour without per-frame work costs
// nothing per frame.
struct FrameHooks {
    const std::type_info* type = nullptr;  // the type they were read from
    bool fixedUpdate = false;
    bool update = false;
    bool lateUpdate = false;
    bool applicationPause = false;
    bool contacts = false;  // any collision or trigger callback: physics hands contacts only to these
};
// True when the type (or a base between it and Behaviour) overrides the hook.
constexpr bool Overrides(void (Behaviour::*)()) { return false; }
constexpr bool Overrides(void (Behaviour::*)(bool)) { return false; }
constexpr bool Overrides(void (Behaviour::*)(const Collision&)) { return false; }
constexpr bool Overrides(void (Behaviour::*)(Collider&)) { return false; }
template <class Class>
constexpr bool Overrides(void (Class::*)()) {
    return true;
}
template <class Class>
constexpr bool Overrides(void (Class::*)(bool)) {
    return true;
}
template <class Class>
constexpr bool Overrides(void (Class::*)(const Collision&)) {
    return true;
}
template <class Class>
constexpr bool Overrides(void (Class::*)(Collider&)) {
    return true;
}
}  // namespace detail

// Every concrete component declares itself copyable for Instantiate with this line, which also enters it
// in the list of component types (see ComponentTypes.h). It also reads which per-frame hooks the type
// overrides; the generic lambda does it with the class's own access, so a hook overridden in a private
// section counts too.
#define ENGINE_COMPONENT(Type)                                                                            \
    std::unique_ptr<::engine::Component> Clone() const override { return std::make_unique<Type>(*this); } \
    ::engine::detail::FrameHooks frameHooks() const override {                                            \
        return [](const auto* self) {                                                                     \
            using T = std::remove_cvref_t<decltype(*self)>;                                               \
            using ::engine::detail::Overrides;                                                            \
            ::engine::detail::FrameHooks hooks{&typeid(T)};                                               \
            if constexpr (requires { Overrides(&T::FixedUpdate); })                                       \
                hooks.fixedUpdate = Overrides(&T::FixedUpdate);                                           \
            if constexpr (requires { Overrides(&T::Update); }) hooks.update = Overrides(&T::Update);      \
            if constexpr (requires { Overrides(&T::LateUpdate); })                                        \
                hooks.lateUpdate = Overrides(&T::LateUpdate);                                             \
            if constexpr (requires { Overrides(&T::OnApplicationPause); })                                \
                hooks.applicationPause = Overrides(&T::OnApplicationPause);                               \
            if constexpr (requires { Overrides(&T::OnCollisionEnter); })                                  \
                hooks.contacts = Overrides(&T::OnCollisionEnter) || Overrides(&T::OnCollisionStay) ||     \
                                 Overrides(&T::OnCollisionExit) || Overrides(&T::OnTriggerEnter) ||       \
                                 Overrides(&T::OnTriggerStay) || Overrides(&T::OnTriggerExit);            \
            return hooks;                                                                                 \
        }(this);                                                                                          \
    }                                                                                                     \
    int typeIndex() const override { return componentTypeIndex_; }                                        \
    inline static const int componentTypeIndex_ =                                                         \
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
    virtual detail::FrameHooks frameHooks() const = 0;
    // The concrete type's place in the list of component types (see ComponentTypes.h).
    virtual int typeIndex() const = 0;
    // The same, kept: looking components up by type asks it of every component it passes.
    int cachedTypeIndex() const { return typeIndex_ >= 0 ? typeIndex_ : (typeIndex_ = typeIndex()); }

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
    // The world asks this on every enable, disable and destroy; a virtual call is cheaper than a cast.
    virtual Behaviour* AsBehaviour() { return nullptr; }
    NotCopied<GameObject*> gameObject_;
    bool enabled_ = true;
    NotCopied<bool> awoken_;
    NotCopied<bool> enableDelivered_;  // OnEnable delivered and OnDisable not yet
    NotCopied<bool> destroyRequested_;
    mutable int typeIndex_ = -1;  // a copy is of the same type: copied as it is
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

namespace detail {
// A failed dynamic_cast compares type names up the class tree, and looking up components by type fails far
// more often than it finds. Whether a concrete type is a T never changes, so each is asked once.
template <class T>
T* CastComponent(Component* component) {
    static std::vector<signed char> isA;  // by type index: 0 not asked yet, 1 a T, -1 not a T
    const auto index = static_cast<size_t>(component->cachedTypeIndex());
    if (index >= isA.size()) isA.resize(index + 1, 0);
    if (isA[index] < 0) return nullptr;
    if (isA[index] > 0) {
        if constexpr (requires(Component * c) { static_cast<T*>(c); })
            return static_cast<T*>(component);
        else
            return dynamic_cast<T*>(component);  // an interface beside Component
    }
    T* typed = dynamic_cast<T*>(component);
    isA[index] = typed ? 1 : -1;
    return typed;
}
}  // namespace detail
}  // namespace engine
