#pragma once
#include <vector>

#include "engine/core/World.h"

namespace engine {

namespace detail {
template <class T>
class WorldLocalSlot final : public WorldSystem {
public:
    static std::vector<FrameStage> Stages() { return {}; }
    void Run(FrameStage, float) override {}
    T value{};
};
}  // namespace detail

// The current world's own T: made on first use and released with the world, after its scenes and templates.
// For what a builder shares between the objects it makes (meshes, materials, loaded templates), which must
// not outlive the world they were made for as a function-static cache would. Each use names its own T.
template <class T>
T& WorldLocal() {
    return World::Current().GetSystem<detail::WorldLocalSlot<T>>().value;
}

}  // namespace engine
