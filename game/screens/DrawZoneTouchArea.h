#pragma once
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace game {

// The drawing panel's touch surface: tells the draw manager whether the finger is over the panel (so a
// stroke starts only there and ends where the finger leaves it), and reports taps on the zone to the
// screen manager (a slid-away zone comes back up).
class DrawZoneTouchArea final : public engine::Component,
                                public engine::IPointerDownHandler,
                                public engine::IPointerUpHandler,
                                public engine::IDragHandler,
                                public engine::IPointerClickHandler {
public:
    ENGINE_COMPONENT(DrawZoneTouchArea)

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnPointerClick(engine::PointerEventData& data) override;

private:
    void Report(bool inside);
    bool Contains(engine::Vector2 screenPoint) const;
};

}  // namespace game
