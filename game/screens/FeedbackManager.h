#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class Text;
}  // namespace engine

namespace game {

// Floating messages over the play: a score that rises from a point of the world and fades, and banners
// that slide across the screen.
class FeedbackManager : public engine::Behaviour {
public:
    ENGINE_COMPONENT(FeedbackManager)

    // Canvas units and seconds of the messages.
    static constexpr float kScoreRise = 60;
    static constexpr float kScoreRiseSeconds = 0.3f;
    static constexpr float kScoreFadeDelay = 0.2f;
    static constexpr float kScoreFadeSeconds = 0.4f;
    static constexpr float kSlideFrom = -1000;
    static constexpr float kSlideTo = 1000;
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kMessageStay = 0.45f;

    engine::Ref<engine::Text> cleanedMessage;
    engine::Ref<engine::Text> rescuedMessage;
    engine::Ref<engine::Text> scoreLabel;    // template of the rising score
    engine::Ref<engine::Camera> mainCamera;  // taken at creation when not wired
    engine::Vector3 scoreMessageOffset{0};   // world units added to the scored point

    void Awake() override;

    // A copy of the score label with `overrideText`, rising from the screen point of `worldPosition`; the
    // copy removes itself once faded. Null without a label or a camera.
    engine::Text* ShowScoreMessage(engine::Vector3 worldPosition, const std::string& overrideText);
    void ShowCleanedMessage();
    void ShowRescuedMessage();
    void ShowMessage(engine::Text& message);
};

}  // namespace game
