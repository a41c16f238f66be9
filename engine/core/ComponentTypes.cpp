#include "engine/core/ComponentTypes.h"

namespace engine::detail {
namespace {
std::vector<ComponentType>& Types() {
    static std::vector<ComponentType> types;
    return types;
}
}  // namespace

const std::vector<ComponentType>& RegisteredComponentTypes() { return Types(); }

int RegisterComponentType(const std::type_info& type, const char* name, const char* declaredIn) {
    // A header's line runs once per source file that includes it; keep the first.
    auto& types = Types();
    for (size_t i = 0; i < types.size(); ++i)
        if (*types[i].type == type) return static_cast<int>(i);
    types.push_back({&type, name, declaredIn});
    return static_cast<int>(types.size() - 1);
}

}  // namespace engine::detail
