#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace game {

// A button that grows (and may light up) while a finger is on it, and shrinks back when the finger goes.
// On a touch screen the finger is over the button from the press to the release.
class ButtonAnimation : public engine::Behaviour,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler {
public:
    ENGINE_COMPONENT(ButtonAnimation)

    static constexpr float kGrowth = 0.25f;        // added to the authored scale on every axis
    static constexpr float kGrowSeconds = 0.25f;   // each way

    engine::Ref<engine::GameObject> button;  // what grows; its own object when not wired
    engine::Ref<engine::Image> bg;           // recoloured while grown
    engine::Color finalColor{1, 1, 1, 1};
    engine::Color initialColor{1, 1, 1, 1};
    bool instantDisable = false;  // grow, then straight back: a pulse
    bool changeColor = true;

    void Awake() override;

    void OnPointerEnter();
    void OnPointerExit();
    void EnableAnimation(bool enable, bool animate);
    void GoBackInitialState();

    void OnPointerDown(engine::PointerEventData&) override { OnPointerEnter(); }
    void OnPointerUp(engine::PointerEventData&) override { OnPointerExit(); }

private:
    friend struct ComponentCopies;  // the copies test sets run-time state to see that a copy keeps it

    engine::GameObject& Target();

    // Run-time state.
    bool isDisabled = false;
    bool animated = false;
    engine::Vector3 initialScale{1};  // taken at creation
};

}  // namespace game
