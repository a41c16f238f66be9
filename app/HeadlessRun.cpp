#include "HeadlessRun.h"

#include <chrono>
#include <cstdio>

#include "AutoplayBot.h"
#include "engine/core/World.h"
#include "engine/platform/HeadlessBackend.h"

namespace {
// Nothing shows the frames, so only six a second are prepared for drawing: the drawing code still runs on
// every kind of screen (and under the soak's sanitizers) at a tenth of the cost.
constexpr int64_t kPreparedEvery = 10;
}  // namespace

HeadlessRun HeadlessRun::Play(engine::World& world, AutoplayBot& bot, float frameSeconds,
                              int64_t frameLimit) {
    HeadlessRun run;
    const auto start = std::chrono::steady_clock::now();
    engine::HeadlessBackend backend;
    for (; run.frames < frameLimit && !bot.finished() && bot.error().empty(); ++run.frames) {
        world.Step(frameSeconds);
        if (run.frames % kPreparedEvery == 0) backend.Render(world);
        bot.Tick();
        run.gameSeconds += frameSeconds;
    }
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return run;
}

std::string HeadlessRun::Summary() const {
    char line[128];
    std::snprintf(line, sizeof line, "Headless run: %.0f s of game in %.1f s, %.0fx real time", gameSeconds,
                  wallSeconds, wallSeconds > 0 ? gameSeconds / wallSeconds : 0.0);
    return line;
}
