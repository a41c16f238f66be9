#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/rewards/ChestPrizes.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game::PrizeDisplay {

// Shows or hides an optional object, or the object of an optional widget.
inline void Show(const engine::Ref<engine::GameObject>& object, bool show) {
    if (object) object->SetActive(show);
}
template <class Widget>
void Show(const engine::Ref<Widget>& widget, bool show) {
    if (widget) widget->gameObject().SetActive(show);
}

// A prize on a face of three widgets, each optional: a weapon's picture on `icon`, a colour's paint on
// `paint`, coins as the text of `amount`; the other two are hidden. A null grant hides all three.
void ShowGrant(const ChestPrizes::Grant* grant, const engine::Ref<engine::Image>& icon,
               const engine::Ref<engine::Text>& amount, const engine::Ref<engine::Image>& paint);

}  // namespace game::PrizeDisplay
