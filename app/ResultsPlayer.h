#pragma once
#include <string>

// The autoplay bot's hand on the result screens, through taps on the real buttons where they are on
// screen (replays press them from code, as the recording has no taps of the bot's). After a win it takes
// the multiplier's video when asked to and one is ready, and the plain reward otherwise or when the video
// brought nothing; where the creature can be sold it sells it instead, to the first client who bids at
// least its estimated worth, or to the last; after a loss it retries, and restarts on every second loss in a row of the same level.
// A button that does not answer is tapped again; a result screen that offers nothing to press is an error.
class ResultsPlayer {
public:
    explicit ResultsPlayer(bool replaying) : replaying_(replaying) {}

    // A new result screen. `won` picks the panel; `wantsVideo` asks for the multiplied reward;
    // `lossesInARow` counts this one.
    void Begin(bool won, bool wantsVideo, int lossesInARow, double now);
    // One frame, after the world stepped; `now` in unscaled seconds.
    void Tick(double now);
    // What came of the choice, for the level's line: "reward earned", "reward forfeited",
    // "reward video not ready", "sold for N", "retry", "restart", or empty for the plain reward.
    const std::string& report() const { return report_; }
    const std::string& error() const { return error_; }

private:
    enum class Goal { Multiplier, WatchingVideo, PlainReward, Claiming, Selling, Bidding, Retry, Restart, Leaving };
    bool PressWhenReady(const char* name, double now);
    // Before any reward is taken: the sell button, when it is there, is the bot's choice.
    bool ChoseToSell(double now);
    void Bid(double now);
    bool ClaimStarted() const;

    bool replaying_ = false;
    Goal goal_ = Goal::Leaving;
    std::string report_;
    std::string error_;
    double begunAt_ = 0;
    double seenAt_ = -1;     // when the button waited for came up, or -1
    double pressedAt_ = -1;  // the last press, or -1
};
