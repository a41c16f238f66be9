#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "game/rewards/ShopButton.h"

namespace engine {
class GameObject;
}

namespace game {

// A palette entry standing for one brush colour.
class ColorButton : public ShopButton {
public:
    ENGINE_COMPONENT(ColorButton)

    bool usePaintColor = false;
    engine::Color paintColor = engine::Color::Black();
    engine::MaterialPtr brushMaterial;
    engine::Ref<engine::GameObject> paint3DPrefab;  // the colour shown as a prize

    void SelectItem() override;
};

}  // namespace game
