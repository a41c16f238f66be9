#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// The 32 layers an object can be on (GameObject::layer). The engine names 0 "Default", 1 "TransparentFX",
// 2 "Ignore Raycast", 4 "Water" and 5 "UI"; the game names the ones it uses at start. Names are shared by
// every world; the collision matrix between layers belongs to each world's physics (see Physics).
class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 2;

    // Layer number of a name, or -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    // Name of a layer, or "" for an unnamed or out-of-range one.
    static std::string LayerToName(int layer);
    // Bit set of the named layers; unknown names add nothing.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    // Names (or renames) a layer; false for an index outside 0..31 or an empty name.
    static bool SetLayerName(int layer, std::string name);
};

}  // namespace engine
