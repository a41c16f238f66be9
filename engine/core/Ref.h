#pragma once
#include <cassert>
#include <cstddef>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// A weak reference to an engine object: reads as null once the target is destroyed. Copies made while
// Instantiate copies a hierarchy point at the copy of a target inside that hierarchy.
// T may also be an interface that components implement; the target is then found with a dynamic cast.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : handle_(target ? AsObject(target)->handle() : ObjectHandle{}) {}
    Ref(const Ref& other) : handle_(detail::RemapHandleForClone(other.handle_)) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}
    Ref& operator=(const Ref& other) = default;

    T* get() const {
        Object* object = detail::ResolveHandle(handle_);
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<T*>(object);
        } else {
            return dynamic_cast<T*>(object);
        }
    }
    T* operator->() const {
        T* target = get();
        assert(target && "dereferencing a null or destroyed Ref");
        return target;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    ObjectHandle handle() const { return handle_; }

private:
    static const Object* AsObject(const T* target) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<const Object*>(target);
        } else {
            return dynamic_cast<const Object*>(target);
        }
    }
    ObjectHandle handle_;
};

}  // namespace engine
