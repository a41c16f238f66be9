#pragma once
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "game/creature/BodyPart.h"

namespace game {

// A button of the rigging screen: pressing it takes a marker of its body part under the finger, to be
// dragged onto a stroke and dropped there.
class MarkerButton final : public engine::Component, public engine::IPointerDownHandler {
public:
    ENGINE_COMPONENT(MarkerButton)

    BodyPart bodyPart = BodyPart::HEAD;

    void OnPointerDown(engine::PointerEventData& data) override;
};

}  // namespace game
