#pragma once
#include <algorithm>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/RenderSettings.h"

namespace engine {

class Camera;
class Light;
class ParticleSystem;
class Renderer;
class TrailRenderer;

// The world's list of what can be drawn: enabled cameras, renderers and lights on active objects, in the
// order they were enabled. Components add themselves in OnEnable and leave in OnDisable, so whatever is
// inactive is simply not in these lists.
class RenderRegistry : public WorldSystem {
public:
    // After LateUpdate: trails take their new points and particles move (scaled time).
    static std::vector<FrameStage> Stages() { return {FrameStage::Animation}; }
    void Run(FrameStage stage, float deltaSeconds) override;

    void Add(Camera* camera) { AddTo(cameras_, camera); }
    void Remove(Camera* camera) { std::erase(cameras_, camera); }
    void Add(Renderer* renderer) { AddTo(renderers_, renderer); }
    void Remove(Renderer* renderer) { std::erase(renderers_, renderer); }
    void Add(TrailRenderer* trail) { AddTo(trails_, trail); }
    void Remove(TrailRenderer* trail) { std::erase(trails_, trail); }
    void Add(ParticleSystem* system) { AddTo(particleSystems_, system); }
    void Remove(ParticleSystem* system) { std::erase(particleSystems_, system); }
    void Add(Light* light) { AddTo(lights_, light); }
    void Remove(Light* light) { std::erase(lights_, light); }

    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<Renderer*>& renderers() const { return renderers_; }
    const std::vector<Light*>& lights() const { return lights_; }
    const std::vector<TrailRenderer*>& trails() const { return trails_; }
    const std::vector<ParticleSystem*>& particleSystems() const { return particleSystems_; }

    RenderSettings settings;

private:
    template <class T>
    static void AddTo(std::vector<T*>& list, T* item) {
        if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
    }
    std::vector<Camera*> cameras_;
    std::vector<Renderer*> renderers_;
    std::vector<Light*> lights_;
    std::vector<TrailRenderer*> trails_;
    std::vector<ParticleSystem*> particleSystems_;
};

}  // namespace engine
