#pragma once

namespace game {

// The draw screen's panels as the drawing goes through its phases.
class LevelDrawScreen {
public:
    virtual ~LevelDrawScreen() = default;
    virtual void ShowDrawZone(bool show) = 0;
    // The ink gauge: `currentFill` of `maxFill` left.
    virtual void SetTintFill(float currentFill, float maxFill) = 0;
    virtual void ResetTintFill() = 0;
    virtual void OnRiggingPhase() = 0;
    // The drawing is done: the gauge and the tap-back panel go.
    virtual void OnCharacterDrawn() = 0;
};

}  // namespace game
