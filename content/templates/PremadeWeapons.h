#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Scene;
}

namespace game {

class Weapon;

// The ready-made weapons of the weapon row, each with the item name of its shop button and the icon
// sprite the button shows.
struct PremadeWeapon {
    std::string itemName;
    std::string icon;
    Weapon* weapon = nullptr;
};

class PremadeWeapons {
public:
    // Built in `scene` (inactive templates), one per shop weapon, in the order of the weapon row.
    static std::vector<PremadeWeapon> Build(engine::Scene& scene);
    // The current world's set, built into its template store on first use and shared by the weapon row
    // and the weapons lying in levels.
    static const std::vector<PremadeWeapon>& InWorld();
    // The current world's weapon of that shop name, or null.
    static Weapon* Find(std::string_view itemName);
};

}  // namespace game
