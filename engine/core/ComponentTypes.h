#pragma once
#include <typeinfo>
#include <vector>

namespace engine::detail {

// Every concrete component type, entered by its ENGINE_COMPONENT line when the program starts, so that a
// test can check each one against a table (and a new type missing from the table fails).
struct ComponentType {
    const std::type_info* type;
    const char* name;
    const char* declaredIn;  // the file holding the ENGINE_COMPONENT line
};
const std::vector<ComponentType>& RegisteredComponentTypes();
// Enters the type once and returns its place in the list: a small number from 0 up that stays for the life
// of the program (the type's index, see Component::typeIndex).
int RegisterComponentType(const std::type_info& type, const char* name, const char* declaredIn);

// A template, so that typeid sees the finished class.
template <class T>
int RegisterComponentType(const char* name, const char* declaredIn) {
    return RegisterComponentType(typeid(T), name, declaredIn);
}

}  // namespace engine::detail
