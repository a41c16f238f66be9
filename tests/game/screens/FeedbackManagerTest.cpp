/*
 * Checks the on-screen messages of a level: the score that floats up from a world point and the
 * banner that slides across. MakeScreen builds a camera and a canvas with hidden labels and wires
 * them into a FeedbackManager; the tests then trigger a message and advance the world's clock to
 * sample the animation at chosen moments. The score is shown on a copy of its label, while the
 * banner animates the wired label itself.
 */
#include <gtest/gtest.h>

#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/screens/FeedbackManager.h"
#include "support/TestWorld.h"

using game::FeedbackManager;

namespace {

// Both pointers are borrowed from the scene, so they must not be used after the TestWorld that
// holds it is gone.
struct Screen {
    engine::Camera* camera;
    FeedbackManager* feedback;
};

// Wires just the score label and the cleaned banner. The rescued message stays unset on purpose,
// because the slide test uses it as the unwired case.
Screen MakeScreen(engine::Scene& scene) {
    engine::GameObject& cameraObject = *engine::GameObject::Create("Camera");
    cameraObject.transform().SetPosition({0, 0, -10});
    auto* camera = cameraObject.AddComponent<engine::Camera>();
    engine::GameObject& canvas = game::widgets::Canvas(scene, "Feedback");
    auto* feedback = canvas.AddComponent<FeedbackManager>();
    feedback->mainCamera = camera;
    engine::Text& label = game::widgets::Label(canvas, "Score", "", 60, engine::Color::White(), {0.5f, 0.5f},
                                               {0, 0}, {300, 80});
    // The label starts hidden since it serves as a template; the score test checks at its end that
    // it is still hidden.
    label.gameObject().SetActive(false);
    feedback->scoreLabel = &label;
    engine::Text& cleaned = game::widgets::Label(canvas, "Cleaned", "CLEANED!", 90, engine::Color::White(),
                                                 {0.5f, 0.5f}, {0, 0}, {800, 120});
    cleaned.gameObject().SetActive(false);
    feedback->cleanedMessage = &cleaned;
    return {camera, feedback};
}

TEST(FeedbackManager, AScoreRisesFromItsPointOnScreenFadesAndGoes) {
    TestWorld world;
    const Screen screen = MakeScreen(world.world().scenes().GetActiveScene());
    // Moves the message one unit up from the point given, so {2, 0, 0} has to appear where the
    // camera projects {2, 1, 0}.
    screen.feedback->scoreMessageOffset = {0, 1, 0};
    world.Step();
    engine::Text* score = screen.feedback->ShowScoreMessage({2, 0, 0}, "+25");
    ASSERT_TRUE(score);
    // The reference notices when its target is destroyed, which the raw pointer cannot do. Once
    // the message has faded, neither score nor rect may be touched.
    engine::Ref<engine::Text> shown = score;
    EXPECT_EQ(score->text, "+25");
    EXPECT_TRUE(score->gameObject().activeInHierarchy());
    const engine::Vector3 expected = screen.camera->WorldToScreenPoint({2, 1, 0});
    auto* rect = score->GetComponent<engine::RectTransform>();
    EXPECT_NEAR(rect->position().x, expected.x, 0.5f);
    EXPECT_NEAR(rect->position().y, expected.y, 0.5f);
    // The rise is measured from here, because the start depends on the projected point.
    const float startY = rect->anchoredPosition.y;
    // By 0.35 s the full rise is done but the text is still visible; by 0.75 s in total the copy
    // must be gone.
    world.Advance(0.35f);
    EXPECT_NEAR(rect->anchoredPosition.y - startY, FeedbackManager::kScoreRise, 1e-3f);
    EXPECT_GT(score->color.a, 0.05f);
    world.Advance(0.4f);
    EXPECT_FALSE(shown) << "the faded copy removes itself";
    EXPECT_FALSE(screen.feedback->scoreLabel->gameObject().activeSelf()) << "the template stays hidden";
}

TEST(FeedbackManager, AMessageSlidesInStaysAndSlidesOut) {
    TestWorld world;
    const Screen screen = MakeScreen(world.world().scenes().GetActiveScene());
    world.Step();
    screen.feedback->ShowCleanedMessage();
    engine::RectTransform& rect = *screen.feedback->cleanedMessage->GetComponent<engine::RectTransform>();
    EXPECT_TRUE(rect.gameObject().activeSelf());
    // No frame has run since the call, so the start position has to be set by the call itself and
    // not by the first animation step.
    EXPECT_NEAR(rect.anchoredPosition.x, FeedbackManager::kSlideFrom, 1e-3f);
    // The samples fall at 0.55 s (arrived), 0.95 s (still resting) and 1.65 s (slid out). A change
    // to the slide or rest times has to keep these moments inside their phases.
    world.Advance(0.55f);
    EXPECT_NEAR(rect.anchoredPosition.x, 0, 1e-3f);
    world.Advance(0.4f);
    EXPECT_NEAR(rect.anchoredPosition.x, 0, 1e-3f) << "it stays a moment";
    world.Advance(0.7f);
    EXPECT_NEAR(rect.anchoredPosition.x, FeedbackManager::kSlideTo, 1e-3f);
    screen.feedback->ShowRescuedMessage();  // none wired: nothing happens
}

}  // namespace
