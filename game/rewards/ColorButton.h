#pragma once
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "game/rewards/ShopButton.h"

namespace engine {
class GameObject;
}

namespace game {

// A palette entry standing for one brush colour. Colours are bought with coins or videos; a locked colour
// from a meta feature stays out of the column until it is won, and black is always unlocked.
class ColorButton : public ShopButton {
public:
    ENGINE_COMPONENT(ColorButton)

    static constexpr const char* ALWAYS_UNLOCKED = "Color_Black";

    bool usePaintColor = false;
    engine::Color paintColor = engine::Color::Black();
    engine::MaterialPtr brushMaterial;
    engine::Ref<engine::GameObject> paint3DPrefab;  // the colour shown as a prize
    // The colour was picked: the draw screen's brush takes it.
    engine::Event<ColorButton&> OnColorSelected;

    void SetLockImage() override;
    void SelectItem() override { OnColorSelected.Invoke(*this); }

protected:
    void StartKind() override;
    void OnUnlockedKind() override { SetLockImage(); }
};

}  // namespace game
