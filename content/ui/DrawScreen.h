#pragma once
#include <vector>

namespace engine {
class Scene;
}

namespace game {

class ColorShopModule;
class DrawManager;
class ShopModule;
class UIManager;
struct PremadeWeapon;

// The draw screen's two shops: the ready-made weapon row and the colour column.
struct DrawScreenShops {
    ShopModule* weapons = nullptr;
    ColorShopModule* colors = nullptr;
};

// The draw screen: "tap to start", the draw zone (white drawing panel with its body-outline guide, ink
// gauge, colour column, ready-made weapon row, the phase buttons and the rigging markers), and the boss
// banner. Wires every control into the draw manager and the screen manager.
DrawScreenShops BuildDrawScreen(engine::Scene& scene, DrawManager& drawManager, UIManager& screens,
                     const std::vector<PremadeWeapon>& premadeWeapons);

}  // namespace game
