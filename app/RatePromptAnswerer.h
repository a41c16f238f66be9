#pragma once
#include <deque>
#include <optional>
#include <string>
#include <string_view>

// The autoplay bot's answer to the rate prompt, given through taps on the prompt's own buttons: later,
// never, rate (the store page opens and play goes on) or feedback (a short message typed on the form's
// keyboard and sent). While the prompt is up the rest of the bot waits.
class RatePromptAnswerer {
public:
    enum class Answer { Later, Never, Rate, Feedback };
    // "later", "never", "rate" or "feedback"; nothing for anything else.
    static std::optional<Answer> Parse(std::string_view text);
    static const char* Name(Answer answer);

    // `replaying`: the recorded input answers; the bot only waits for the prompt to go.
    RatePromptAnswerer(Answer answer, bool replaying) : answer_(answer), replaying_(replaying) {}

    // One frame, after the world stepped. True while the prompt is up.
    bool Tick();
    // What was answered since the last Reset, for the level's line; empty when the prompt did not come.
    const std::string& answered() const { return answered_; }
    void Reset();

private:
    void Plan();

    Answer answer_;
    bool replaying_;
    std::deque<std::string> taps_;  // widgets still to tap, by name
    bool pressed_ = false;          // the finger is down on the first of them
    std::string pressedOn_;
    int rest_ = 0;  // frames before the next press
    std::string answered_;
};
