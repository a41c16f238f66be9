#pragma once
#include <functional>
#include <vector>

#include "engine/core/World.h"

namespace game {

// Delivers completions of asynchronous services on the main thread: work posted during a frame runs at
// the start (input stage) of the next frame, so headless runs stay reproducible.
class MainThreadDispatcher final : public engine::WorldSystem {
public:
    static std::vector<engine::FrameStage> Stages() { return {engine::FrameStage::Input}; }
    // Main thread only. Without a world the work is dropped.
    static void Post(std::function<void()> work);
    void Run(engine::FrameStage stage, float deltaSeconds) override;

private:
    std::vector<std::function<void()>> pending_;
};

}  // namespace game
