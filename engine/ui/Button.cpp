/*
 * Turns pointer events into a pressed flag and a click that reaches onClick first and the event
 * system's onButtonClicked second. Interactability is worked out afresh on press and on click, so
 * a change in between counts.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace engine {

bool Button::IsInteractable() const {
    if (!interactable) return false;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        if (auto* group = t->gameObject().GetComponent<CanvasGroup>()) {
            if (!group->interactable) return false;
            // This group's own flag was tested first, so ignoring parents skips only the groups
            // above.
            if (group->ignoreParentGroups) break;
        }
    }
    return true;
}

void Button::OnPointerDown(PointerEventData&) { pressed_ = IsInteractable(); }
void Button::OnPointerUp(PointerEventData&) { pressed_ = false; }

void Button::OnPointerClick(PointerEventData&) {
    if (!IsInteractable() || !isActiveAndEnabled()) return;
    // Held: a listener may destroy the button.
    Ref<Button> self(this);
    onClick.Invoke();
    if (self) EventSystem::current().onButtonClicked.Invoke(*self);
}

}  // namespace engine
