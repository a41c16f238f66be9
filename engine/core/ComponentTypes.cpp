#include "engine/core/ComponentTypes.h"

#include <algorithm>

namespace engine::detail {
namespace {
std::vector<ComponentType>& Types() {
    static std::vector<ComponentType> types;
    return types;
}
}  // namespace

const std::vector<ComponentType>& RegisteredComponentTypes() { return Types(); }

bool RegisterComponentType(const std::type_info& type, const char* name, const char* declaredIn) {
    // A header's line runs once per source file that includes it; keep the first.
    auto& types = Types();
    if (std::none_of(types.begin(), types.end(), [&](const ComponentType& t) { return *t.type == type; }))
        types.push_back({&type, name, declaredIn});
    return true;
}

int ComponentTypeIndex(const std::type_info& type) {
    static std::vector<const std::type_info*> indexed;
    for (size_t i = 0; i < indexed.size(); ++i)
        if (*indexed[i] == type) return static_cast<int>(i);
    indexed.push_back(&type);
    return static_cast<int>(indexed.size() - 1);
}

}  // namespace engine::detail
