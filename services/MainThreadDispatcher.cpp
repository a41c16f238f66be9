#include "services/MainThreadDispatcher.h"

namespace game {

void MainThreadDispatcher::Post(std::function<void()> work) {
    if (!engine::World::HasCurrent()) return;
    engine::World::Current().GetSystem<MainThreadDispatcher>().pending_.push_back(std::move(work));
}

void MainThreadDispatcher::Run(engine::FrameStage, float) {
    std::vector<std::function<void()>> due;
    due.swap(pending_);  // work posted by this work waits for the next frame
    for (auto& work : due) work();
}

}  // namespace game
