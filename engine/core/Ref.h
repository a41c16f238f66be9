#pragma once
#include <cassert>
#include <cstddef>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// A weak reference to an engine object: reads as null once the target is destroyed. Copies made while
// Instantiate copies a hierarchy point at the copy of a target inside that hierarchy.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : handle_(target ? static_cast<const Object*>(target)->handle() : ObjectHandle{}) {}
    Ref(const Ref& other) : handle_(detail::RemapHandleForClone(other.handle_)) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.get()) {}
    Ref& operator=(const Ref& other) = default;

    T* get() const { return static_cast<T*>(detail::ResolveHandle(handle_)); }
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
    ObjectHandle handle_;
};

}  // namespace engine
