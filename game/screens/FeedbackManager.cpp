/*
 * Shows short-lived text over the play by tweening UI labels. Each score is a fresh copy of a
 * template, so several can rise at once, while a banner is one label that is reused and slid
 * across. The completion callbacks hold Refs and test them, since the object may be gone when they
 * run.
 */
#include "game/screens/FeedbackManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

void FeedbackManager::Awake() {
    if (!mainCamera) mainCamera = engine::Camera::main();
}

engine::Text* FeedbackManager::ShowScoreMessage(engine::Vector3 worldPosition,
                                                const std::string& overrideText) {
    const engine::Text* label = scoreLabel.get();
    const engine::Camera* camera = mainCamera.get();
    if (!label || !camera) return nullptr;
    const engine::Vector3 screen = camera->WorldToScreenPoint(worldPosition + scoreMessageOffset);
    const engine::Transform& original = label->transform();
    engine::GameObject* copy =
        engine::Instantiate(label->gameObject(), original.position(), original.rotation(), &transform());
    // Activating the copy lets the template itself stay inactive in the scene.
    copy->SetActive(true);
    auto* text = copy->GetComponent<engine::Text>();
    text->text = overrideText;
    auto* rect = copy->GetComponent<engine::RectTransform>();
    if (rect) {
        rect->SetPosition({screen.x, screen.y});
        // The rise ends at 0.3 seconds and the fade runs from 0.2 to 0.6, so the fade finishes
        // last and is the one that destroys the copy.
        engine::TweenAnchorPosY(*rect, kScoreRise, kScoreRiseSeconds).SetRelative();
    }
    engine::Ref<engine::GameObject> faded = copy;
    engine::TweenFade(*text, 0, kScoreFadeSeconds).SetDelay(kScoreFadeDelay).OnComplete([faded] {
        if (faded) engine::Destroy(faded.get());
    });
    return text;
}

void FeedbackManager::ShowCleanedMessage() {
    if (cleanedMessage) ShowMessage(*cleanedMessage);
}

void FeedbackManager::ShowRescuedMessage() {
    if (rescuedMessage) ShowMessage(*rescuedMessage);
}

void FeedbackManager::ShowMessage(engine::Text& message) {
    message.gameObject().SetActive(true);
    auto* rect = message.GetComponent<engine::RectTransform>();
    if (!rect) return;
    engine::Tween::KillTweensOf(*rect);  // a message shown again starts over
    rect->anchoredPosition.x = kSlideFrom;
    engine::Ref<engine::RectTransform> slid = rect;
    engine::TweenAnchorPosX(*rect, 0, kSlideSeconds).OnComplete([slid] {
        // The banner reaches x = 0 after 0.5 seconds, waits 0.45 and is out at 1.45. Its object
        // stays active at x = 1000 until the next show moves it back to -1000.
        if (slid) engine::TweenAnchorPosX(*slid, kSlideTo, kSlideSeconds).SetDelay(kMessageStay);
    });
}

}  // namespace game
