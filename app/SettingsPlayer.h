#pragma once
#include <cstdint>
#include <deque>
#include <random>
#include <string>

// Now and then, on the draw screen, the autoplay bot opens the settings panel through its gear, changes
// one setting (chosen by the seed) and closes it again, all through taps, so that every control is used in
// headless play. Each change is a console line.
class SettingsPlayer {
public:
    SettingsPlayer(uint64_t seed, bool replaying);

    // A new level: whether this one has a visit is drawn now (from the third level on, one in three).
    void LevelStarted(int shownLevel);
    // One frame, after the world stepped, while the draw screen waits for the bot. True while busy.
    bool Tick();

private:
    struct Tap {
        std::string widget;
        float along = 0.5f;  // where across the widget, 0 = its left edge
    };
    void Plan();

    std::mt19937_64 random_;
    bool replaying_;
    bool visitDue_ = false;
    std::deque<Tap> taps_;
    bool pressed_ = false;
    int rest_ = 0;  // frames before the next press
};
