#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Button;
class GameObject;
class Graphic;

// Delivers this frame's touches to the UI, right after the input system has read them: press, release,
// click, drag. Pointer ids are finger ids; the mouse's left button is finger 0.
//
// A widget is hit when it is a raycast-target graphic (Image, Text, ...) on an active object, enabled, not
// scaled to zero, its screen rectangle contains the pointer, and no enclosing CanvasGroup turns
// `blocksRaycasts` off. The topmost hit (last drawn) takes the event, which bubbles up to the first
// ancestor with a handler.
class EventSystem : public WorldSystem {
public:
    EventSystem();
    // After the input system, so that pointer events come from this frame's touches; before the other
    // input-stage systems (order 0).
    static constexpr int kOrder = -100;
    static std::vector<StageSlot> Stages() { return {{FrameStage::Input, kOrder}}; }
    void Run(FrameStage stage, float deltaSeconds) override;

    static EventSystem& current();

    // Whether the mouse pointer (no id) or the given finger is over a raycast-target widget.
    bool IsPointerOverGameObject() const;
    bool IsPointerOverGameObject(int pointerId) const;
    // Raycast targets under a screen point, topmost first.
    std::vector<GameObject*> RaycastAll(Vector2 screenPoint) const;
    GameObject* currentSelectedGameObject() const { return selected_.get(); }

    // Pixels a press must move before it becomes a drag, scaled with the screen (10 at 1080 px wide).
    float dragThreshold() const;

    // A player's click reached a button (after the button's own listeners): for the tap sound.
    Event<Button&> onButtonClicked;

private:
    struct PointerState {
        int id = 0;
        PointerEventData data;
        Ref<GameObject> press, drag;
        bool alive = true;
    };
    PointerState* Find(int id);
    void Press(PointerState& p);
    void Move(PointerState& p);
    void Release(PointerState& p, bool canceled);
    void SyncRefs(PointerState& p);

    std::vector<PointerState> pointers_;
    Ref<GameObject> selected_;
};

}  // namespace engine
