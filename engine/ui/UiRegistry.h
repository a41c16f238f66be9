#pragma once
#include <algorithm>
#include <vector>

#include "engine/core/World.h"

namespace engine {

class Canvas;

// The enabled canvases on active objects, in the order they were enabled.
class UiRegistry : public WorldSystem {
public:
    static std::vector<FrameStage> Stages() { return {}; }
    void Run(FrameStage, float) override {}

    void Add(Canvas* canvas) {
        if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end())
            canvases_.push_back(canvas);
    }
    void Remove(Canvas* canvas) { std::erase(canvases_, canvas); }
    const std::vector<Canvas*>& canvases() const { return canvases_; }
    // Root canvases by increasing sorting order (stable), the order they draw and the reverse of hit order.
    std::vector<Canvas*> RootCanvasesInDrawOrder() const;

private:
    std::vector<Canvas*> canvases_;
};

}  // namespace engine
