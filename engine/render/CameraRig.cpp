/*
 * Keeps the enabled virtual cameras and brains, and each frame updates all poses before any brain
 * reads one, so that no brain shows last frame's pose. The lists hold plain pointers, so a
 * component must remove itself before it is destroyed.
 */
#include "engine/render/CameraRig.h"

#include <algorithm>

#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"

namespace engine {

void CameraRig::Run(FrameStage, float deltaSeconds) {
    // Copies: a camera's move cannot enable or disable others, but stay safe if one does.
    const std::vector<VirtualCamera*> cameras = cameras_;
    // A camera removed by an earlier update may no longer exist, so the live list is asked before
    // each call.
    for (VirtualCamera* camera : cameras)
        if (std::find(cameras_.begin(), cameras_.end(), camera) != cameras_.end())
            camera->UpdatePose(deltaSeconds);
    VirtualCamera* best = Best();
    const std::vector<CameraBrain*> brains = brains_;
    for (CameraBrain* brain : brains) brain->Place(best, deltaSeconds);
}

void CameraRig::Add(VirtualCamera* camera) { cameras_.push_back(camera); }
void CameraRig::Remove(VirtualCamera* camera) { std::erase(cameras_, camera); }
void CameraRig::Add(CameraBrain* brain) { brains_.push_back(brain); }
void CameraRig::Remove(CameraBrain* brain) { std::erase(brains_, brain); }

VirtualCamera* CameraRig::Best() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : cameras_) {
        // On equal priority the camera enabled last wins: order 4 beats order 1.
        if (!best || camera->priority > best->priority ||
            (camera->priority == best->priority && camera->enableOrder() > best->enableOrder()))
            best = camera;
    }
    return best;
}

}  // namespace engine
