#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Base of drawn UI widgets: a tint and whether the widget catches the pointer. An alpha-0 graphic still
// catches the pointer while `raycastTarget` is set.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;
};

}  // namespace engine
