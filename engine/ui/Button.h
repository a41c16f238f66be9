#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Graphic;

// A clickable widget. onClick fires on release over the pressed button when the button is interactable,
// enabled and active, and no parent CanvasGroup blocks it. Invoking onClick from code bypasses all that.
// While pressed the button shrinks a little (`pressedScale`) as touch feedback.
class Button final : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
public:
    ENGINE_COMPONENT(Button)
    Button() = default;
    Button(const Button&) = default;

    bool interactable = true;
    Event<> onClick;
    float pressedScale = 0.94f;  // drawn scale while held, 1 = none
    Color disabledTint{0.75f, 0.75f, 0.75f, 0.85f};

    // interactable, and no enclosing CanvasGroup turns interaction off.
    bool IsInteractable() const;
    bool pressed() const { return pressed_; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;
    void OnDisable() override { pressed_ = false; }

private:
    NotCopied<bool> pressed_;
};

}  // namespace engine
