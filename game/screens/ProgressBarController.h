#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

// The in-level score bar: a filled image, a counter of what is left and a row of stars. Reaching the
// required score wins the level.
class ProgressBarController : public engine::Behaviour {
public:
    ENGINE_COMPONENT(ProgressBarController)

    engine::Ref<engine::Text> personsCounter;
    engine::Color lockedStarColor{0.55f, 0.55f, 0.6f, 1};
    engine::Color reachedStarColor{1, 0.82f, 0.1f, 1};
    float requiredScore = 1.0f;
    float currentScore = 0.0f;
    int32_t currentStars = 0;
    engine::Ref<engine::Image> barFiller;
    engine::Ref<engine::RectTransform> fillerParent;
    engine::Ref<engine::GameObject> virusBackground;
    std::vector<engine::Ref<engine::Image>> stars;
    int32_t currentPhaseIndex = 0;
    bool isTransitioning = false;

    void SetupBar(float totalElements) { requiredScore = totalElements; }
    void UpdateBar(float pointsToAdd, bool set, bool endGame);
    void SetEmptyBar();
    void ShowBar();
    void SetStars();
    void HideProgressBar();

private:
    engine::Tween AnimateFill(float to, float duration);

    // Run-time state.
    engine::NotCopied<engine::Tween> fillTween;  // the running fill animation (a copy runs none)
};

}  // namespace game
