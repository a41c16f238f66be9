#pragma once
#include <vector>

#include "engine/core/World.h"

namespace engine {

class CameraBrain;
class VirtualCamera;

// The world's virtual cameras and brains; after LateUpdate it moves every virtual camera, then lets each
// brain place its camera. Internal to VirtualCamera and CameraBrain.
class CameraRig : public WorldSystem {
public:
    static std::vector<FrameStage> Stages() { return {FrameStage::Animation}; }
    void Run(FrameStage stage, float deltaSeconds) override;

    void Add(VirtualCamera* camera);
    void Remove(VirtualCamera* camera);
    void Add(CameraBrain* brain);
    void Remove(CameraBrain* brain);
    uint64_t NextEnableOrder() { return ++enableCount_; }
    // The enabled virtual camera of highest priority, or null.
    VirtualCamera* Best() const;

private:
    std::vector<VirtualCamera*> cameras_;
    std::vector<CameraBrain*> brains_;
    uint64_t enableCount_ = 0;
};

}  // namespace engine
