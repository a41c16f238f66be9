/*
 * Turns score changes into a fill, a counter of what is left and, at the required score, a won
 * level. isTransitioning ties it together: UpdateBar raises it on a win and then ignores further
 * scores until SetEmptyBar has drained the bar. Both replace the running fillTween, so one fill
 * animation is kept at a time.
 */
#include "game/screens/ProgressBarController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/DbManager.h"
#include "game/level/GameManager.h"

namespace game {

engine::Tween ProgressBarController::AnimateFill(float to, float duration) {
    engine::Image* filler = barFiller.get();
    return filler ? engine::TweenFillAmount(*filler, to, duration) : engine::Tween{};
}

void ProgressBarController::UpdateBar(float pointsToAdd, bool set, bool endGame) {
    if (isTransitioning) return;
    // With set the points replace the score, otherwise they add to it: 3 of 4 plus 2 clamps to 4
    // and wins. requiredScore must not be negative, or the clamp has no valid range.
    currentScore = std::clamp(set ? pointsToAdd : currentScore + pointsToAdd, 0.0f, requiredScore);

    if (fillTween->IsActive()) fillTween->Kill();
    // A required score of 0 shows a full bar instead of dividing by zero, and the test below then
    // wins at once.
    fillTween = AnimateFill(requiredScore > 0 ? currentScore / requiredScore : 1.0f, 0.2f);
    if (personsCounter)
        // Shown as it is: half a point left reads 0.5, not a rounded 1 or 0.
        personsCounter->text = DbManager::FormatNumber(static_cast<float>(static_cast<int>(requiredScore)) -
                                                       currentScore);

    if (currentScore >= requiredScore) {
        if (currentPhaseIndex >= 0 && currentPhaseIndex < static_cast<int32_t>(stars.size()) &&
            stars[currentPhaseIndex])
            stars[currentPhaseIndex]->color = reachedStarColor;
        // Raised before EndGame, so an UpdateBar call that it leads to returns at the top and
        // cannot win twice.
        isTransitioning = true;
        ++currentPhaseIndex;
        if (GameManager* gameManager = GameManager::get()) gameManager->EndGame(true);
        if (endGame) HideProgressBar();
    }
}

void ProgressBarController::SetEmptyBar() {
    if (fillTween->IsActive()) fillTween->Kill();
    // The callbacks run later, when the bar may be destroyed, so they test this reference first.
    engine::Ref<ProgressBarController> self = this;
    fillTween = AnimateFill(1.0f, 0.05f).SetEase(engine::Ease::Linear).OnComplete([self] {
        if (!self) return;
        self->currentScore = 0;
        // The bar fills in 0.05 seconds, then drains in 0.5; scores count again only after the
        // drain.
        self->fillTween = self->AnimateFill(0.0f, 0.5f).SetEase(engine::Ease::InSine).OnComplete([self] {
            if (self) self->isTransitioning = false;
        });
    });
}

void ProgressBarController::ShowBar() { engine::TweenScale(transform(), 1.0f, 0.25f); }

void ProgressBarController::SetStars() {
    for (const auto& star : stars)
        if (star) star->color = lockedStarColor;
}

void ProgressBarController::HideProgressBar() {
    engine::TweenScale(transform(), 0.0f, 0.15f);
    engine::Log::Info("Hide bar");
}

}  // namespace game
