/*
 * Turns a press by pointer 0 into a new drag marker; other pointers do nothing.
 */
#include "game/creature/MarkerButton.h"

#include "game/drawing/DrawManager.h"

namespace game {

void MarkerButton::OnPointerDown(engine::PointerEventData& data) {
    if (data.pointerId != 0) return;
    if (DrawManager* draw = DrawManager::get()) draw->CreateDragMarker(bodyPart);
}

}  // namespace game
