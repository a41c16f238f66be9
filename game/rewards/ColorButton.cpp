#include "game/rewards/ColorButton.h"

#include "game/drawing/DrawManager.h"

namespace game {

void ColorButton::SelectItem() {
    DrawManager* draw = DrawManager::get();
    if (!draw) return;
    if (usePaintColor) {
        draw->SetBrushColor(brushMaterial, paintColor, &gameObject());
    } else {
        draw->SetBrushColor(brushMaterial, &gameObject());
    }
}

}  // namespace game
