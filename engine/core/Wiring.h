#pragma once
#include <string_view>

#include "engine/core/Ref.h"

namespace engine {

class Component;

namespace detail {
void SayUnwired(const Component& owner, std::string_view field);
}

// Whether a reference the scene must wire into `owner` is set. When it is not, the console says so, once
// for this object and field: "<object>: <field> is not wired". Only for references whose absence is a fault
// of the scene; a reference that may normally be empty keeps a plain test.
template <class T>
bool Wired(const Component& owner, std::string_view field, const Ref<T>& reference) {
    if (reference) return true;
    detail::SayUnwired(owner, field);
    return false;
}

}  // namespace engine
