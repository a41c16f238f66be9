/*
 * Translates between layer names, layer indices and bit masks. All the functions share one table,
 * built on first use and then changed by SetLayerName.
 */
#include "engine/physics/Layers.h"

#include <array>

namespace engine {
namespace {
std::array<std::string, Layers::kCount>& Names() {
    // The engine's own layers; a game names the others at start.
    static std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them,
    // layer 3.
    if (name.empty()) return -1;
    const auto& names = Names();
    // Names need not be unique; the lowest layer wins.
    for (int i = 0; i < kCount; ++i)
        if (names[i] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) return {};
    return Names()[layer];
}

uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        // Unknown names add nothing. "Default" and "Water" give 1 + 16 = 17.
        if (layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

bool Layers::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kCount || name.empty()) return false;
    Names()[layer] = std::move(name);
    return true;
}

}  // namespace engine
