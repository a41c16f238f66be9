#pragma once
#include <type_traits>
#include <utility>

namespace engine {

// Live state that a copy must not share: a body in the physics world, a registry slot, a running
// effect's particles. A NotCopied<T> starts as T{Fresh...} and a copy of it holds T{Fresh...} again,
// which lets the owning component keep a defaulted copy constructor: its tuning values and references
// are copied, and this member starts fresh on the copy. `NotCopied<int, -1>` starts (and copies) as -1;
// with no Fresh value, as T{} (a struct's member initialisers apply).
// Reads and writes go through as if it were a T (`awoken_ = true`, `if (awoken_)`, `state_->body`).
template <class T, auto... Fresh>
class NotCopied {
public:
    NotCopied() = default;
    NotCopied(const NotCopied&) {}
    NotCopied(NotCopied&&) = default;
    // Assigning from another holder resets, as a copy would.
    NotCopied& operator=(const NotCopied&) {
        value_ = T{Fresh...};
        return *this;
    }
    NotCopied& operator=(NotCopied&&) = default;

    template <class U>
    requires std::is_assignable_v<T&, U&&> T& operator=(U&& value) { return value_ = std::forward<U>(value); }

    operator T&() { return value_; }
    operator const T&() const { return value_; }
    T& get() { return value_; }
    const T& get() const { return value_; }

    // A pointer's or smart pointer's target, or a struct's members.
    auto operator->() { return Arrow(value_); }
    auto operator->() const { return Arrow(value_); }
    explicit operator bool() const requires std::is_class_v<T> && std::is_constructible_v<bool, const T&> {
        return static_cast<bool>(value_);
    }

private:
    template <class V>
    static auto Arrow(V& value) {
        if constexpr (std::is_pointer_v<std::remove_const_t<V>>) {
            return value;
        } else if constexpr (requires { value.operator->(); }) {
            return value.operator->();
        } else {
            return &value;
        }
    }
    T value_{Fresh...};
};

}  // namespace engine
