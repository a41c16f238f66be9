#pragma once
#include <string>

// The autoplay bot's hand on the weapon offers outside the shop: the boss loot and the get-it-or-lose-it
// offer. Only taps on the real buttons: it takes an offer through its video button while a video can be
// had, and declines it when none can, or when the video did not pay (a skipped video leaves the offer up).
class OfferPlayer {
public:
    // One frame, after the world stepped. True while an offer is up or being decided.
    bool Tick();
    // A new level.
    void Reset();
    // The offer's level was left by the offer itself (a paid video moves on to the next level).
    void LevelLeft();
    // What became of this level's offers, for the level line (" | boss loot taken", ...), or empty.
    const std::string& report() const { return report_; }

private:
    struct Offer {
        const char* panel;    // shown while the offer is up
        const char* take;     // its video button
        const char* decline;  // its no-thanks button
        const char* what;     // for the report
    };
    enum class Step { Looking, Watching, Declining };

    bool Decide(const Offer& offer);
    void Tap(const char* button);

    Step step_ = Step::Looking;
    const Offer* current_ = nullptr;
    int framesWaited_ = 0;
    int framesSinceLook_ = 0;  // while no offer is up
    bool pressed_ = false;  // a press awaiting its release
    float pressX_ = 0, pressY_ = 0;
    std::string report_;
};
