#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/EventHandlers.h"

namespace game {

// The drawing panel's touch surface: says whether the finger is over the panel (so a stroke starts only
// there and ends where the finger leaves it), and that the zone was tapped (a slid-away zone comes back up).
class DrawZoneTouchArea final : public engine::Component,
                                public engine::IPointerDownHandler,
                                public engine::IPointerUpHandler,
                                public engine::IDragHandler,
                                public engine::IPointerClickHandler {
public:
    ENGINE_COMPONENT(DrawZoneTouchArea)

    // Whether the first finger is over the panel, at each press, drag and release.
    engine::Event<bool> OnFingerOver;
    engine::Event<> OnTapped;

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnPointerClick(engine::PointerEventData& data) override;

private:
    void Report(bool inside);
    bool Contains(engine::Vector2 screenPoint) const;
};

}  // namespace game
