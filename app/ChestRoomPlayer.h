#pragma once
#include <deque>
#include <random>
#include <string>

#include "engine/core/Math.h"

// The autoplay bot's hand in the nine-chest room. Only touches: it finds the room's chests and controls
// where they are on screen, and reads the keys left to know whether a tap can open one. It taps closed
// chests while keys are left; with the keys spent it takes the video for more keys when the ad network
// plays them to the end ("watch"), tries it once per offer when it closes them early ("skip"), and else
// leaves through the room's leave control.
class ChestRoomPlayer {
public:
    explicit ChestRoomPlayer(uint64_t seed) : random_(seed) {}

    // One frame, after the world stepped. True while the room is open.
    bool Tick();
    // A new level.
    void Reset();
    int chestsOpened() const { return chestsOpened_; }
    int videosTaken() const { return videosTaken_; }
    // "chests opened 3" (with the videos taken), or empty when no room was open this level.
    std::string Summary() const;

private:
    void Tap(engine::Vector2 at);

    std::mt19937_64 random_;
    struct Action {
        enum class Kind { Press, Release, Wait } kind;
        engine::Vector2 at{0};
    };
    std::deque<Action> actions_;
    bool seenRoom_ = false;
    int chestsOpened_ = 0;
    int videosTaken_ = 0;
    int videoOffersTried_ = 0;  // offers of this round a video was asked for
    int offersSeen_ = 0;
    bool offerShown_ = false;
};
