#pragma once
#include <cstdint>
#include <string>

class AutoplayBot;
namespace engine {
class World;
}

// A game played by the bot with nothing drawn: each frame is stepped and shown to the bot, and some are
// prepared for drawing as in a window, until the bot has played its levels, met an error or used up
// `frameLimit` frames.
struct HeadlessRun {
    int64_t frames = 0;      // frames stepped
    double gameSeconds = 0;  // game time they made, seconds
    double wallSeconds = 0;  // what that took

    static HeadlessRun Play(engine::World& world, AutoplayBot& bot, float frameSeconds, int64_t frameLimit);
    // "Headless run: 4993 s of game in 24.8 s, 201x real time"
    std::string Summary() const;
};
