#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

// The trigger volume of a moving bridge: the defender standing in it rides along as the bridge's child,
// moved by position (the character manager's moveByTransform) instead of through its body.
class BridgeController : public engine::Behaviour {
public:
    ENGINE_COMPONENT(BridgeController)

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    // The defender's colliders now inside: it leaves the bridge when the last of them leaves. A collider
    // destroyed inside reports no exit, so dead entries are dropped before counting.
    std::vector<engine::Ref<engine::Collider>> inside_;
};

}  // namespace game
