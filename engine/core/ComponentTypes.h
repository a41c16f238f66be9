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
bool RegisterComponentType(const std::type_info& type, const char* name, const char* declaredIn);
// A small number for each concrete type, from 0 up; it stays for the life of the program.
int ComponentTypeIndex(const std::type_info& type);

// A template, so that typeid sees the finished class.
template <class T>
bool RegisterComponentType(const char* name, const char* declaredIn) {
    return RegisterComponentType(typeid(T), name, declaredIn);
}

}  // namespace engine::detail
