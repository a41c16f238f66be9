#pragma once
#include "engine/core/Behaviour.h"

namespace game {

// Sets the application's target frame rate when it starts.
class TargetFrameRate : public engine::Behaviour {
public:
    ENGINE_COMPONENT(TargetFrameRate)
    TargetFrameRate() = default;
    TargetFrameRate(const TargetFrameRate&) = default;

    int framesPerSecond = 60;

    void Start() override;
};

}  // namespace game
