#pragma once
#include "engine/core/Component.h"

namespace engine {

// Fades and gates a whole UI subtree: alpha multiplies the widgets' colours, `interactable` false disables
// the buttons below, `blocksRaycasts` false lets the pointer pass through the subtree.
class CanvasGroup final : public Component {
public:
    ENGINE_COMPONENT(CanvasGroup)
    CanvasGroup() = default;
    CanvasGroup(const CanvasGroup&) = default;

    float alpha = 1.0f;  // 0..1
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace engine
