#pragma once
#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "CreatureSketch.h"
#include "engine/core/Math.h"

// The autoplay bot's hand on the draw screen. Only real touches on the real screen: it finds widgets by
// name and reads where they are (as a UI test would), and reads the draw phase to know what the screen
// asks for. It taps to start, draws its sketch stroke by stroke in more than one colour, rigs (dragging the
// markers onto its strokes when the screen shows them), draws or picks a weapon on weapon levels, and
// presses the button that sends the creature. Before drawing it buys the cheapest coin colour it can
// afford, tapping it in the colour column.
class DrawingPlayer {
public:
    // `replaying`: the frames read recorded input and drop the bot's; the draw screen then moves on only
    // as the recording makes it, and a recording that never sends a creature is waited for a short while.
    DrawingPlayer(uint64_t seed, bool replaying) : random_(seed), replaying_(replaying) {}

    // One frame, after the world stepped. True once the creature is in play.
    bool Tick();
    // Why the draw screen could not be finished (a control that never showed), or empty.
    const std::string& error() const { return error_; }
    // What it did on this level, for the console.
    const std::string& summary() const { return summary_; }
    // A new level: the screen starts again from "tap to start".
    void Reset();

    // No touch of its own is under way: another player may use the screen for a while.
    bool idle() const { return actions_.empty(); }

private:
    enum class Goal { TapToStart, DrawCreature, Rig, PlaceMarkers, ArmCreature, Send, Done };
    struct Action {
        enum class Kind { Press, Move, Release, Wait } kind;
        engine::Vector2 position{0};
    };

    void Tap(engine::Vector2 position);
    void Drag(const std::vector<engine::Vector2>& path);
    void Wait(int frames);
    void DrawSketch(const CreatureSketch& sketch);
    void PlaceMarkers();
    void ArmCreature();
    // Taps the cheapest coin colour the balance covers, if one is in view; true when it did.
    bool BuyAColour();
    // The weapon row did not scroll since the last frame.
    bool RowSettled();
    // The colour palette has stood still long enough for its scroll to a new colour to have come and gone.
    bool PaletteSettled();
    bool PressFirstShown(std::initializer_list<const char*> names);
    std::vector<engine::Vector2> VisibleSwatches() const;
    engine::Vector2 OnPanel(engine::Vector2 uv) const;
    void Fail(const std::string& why);
    void AddToSummary(const std::string& what);

    std::mt19937_64 random_;
    bool replaying_ = false;
    std::deque<Action> actions_;
    Goal goal_ = Goal::TapToStart;
    int framesOnGoal_ = 0;
    CreatureSketch creature_;
    bool shopped_ = false;  // looked at the shop on this level
    float lastRowPosition_ = -1;
    float lastPalettePosition_ = -1;
    int paletteStillFrames_ = 0;
    std::string summary_;
    std::string error_;
};
