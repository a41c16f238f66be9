#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "content/scenes/Scenes.h"
#include "content/templates/EnemyTemplates.h"
#include "content/templates/StickFigure.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/SdlGlBackend.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/UiDrawList.h"
#include "game/combat/EnemyController.h"
#include "support/Screenshot.h"
#include "support/TestWorld.h"

namespace game {
namespace {

// The pixels of two pictures of one size whose colour differs by more than `tolerance` (0..255) in some
// channel.
int PixelsApart(const testsupport::Pixels& a, const testsupport::Pixels& b, int tolerance) {
    int apart = 0;
    for (size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
        int step = 0;
        for (size_t c = 0; c < 3; ++c) step = std::max(step, std::abs(a.rgba[i + c] - b.rgba[i + c]));
        if (step > tolerance) ++apart;
    }
    return apart;
}

// A fight as the player sees it from the playground camera: a hundred enemies crowd the first level's
// course with their shadows and health bars, and the creature stands among them, seen through those in
// front. Drawn batched (meshes instanced, the UI's pictures from one atlas) and again one renderer a call
// with a texture per picture, the frame is the same picture; batched, it takes few calls, and the draw
// lists count the calls the window makes.
TEST(FightFramePicture, BatchedDrawsShowTheSamePictureInFewCalls) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    TestWorld test;
    engine::SdlGlBackend backend(
        {.width = 270, .height = 480, .title = "fight", .resizable = false, .vsync = false});
    if (!backend.ok()) GTEST_SKIP() << "No OpenGL 3.3 context here: " << backend.error();
    RegisterScenes(test.world());
    ASSERT_TRUE(test.world().scenes().LoadSceneNow(GAME_SCENE));
    backend.PumpEvents(test.world());
    test.Step();
    engine::GameObject* creature = engine::Instantiate(*StickFigure::BuildDefender());
    creature->transform().SetPosition({0.4f, 0, 11});
    for (auto* renderer : creature->GetComponentsInChildren<engine::MeshRenderer>())
        renderer->occludedColor = {0.3f, 0.6f, 1.0f, 0.75f};
    auto* playground = engine::GameObject::Find("Playground Camera")->GetComponent<engine::VirtualCamera>();
    playground->follow = playground->lookAt = &creature->transform();
    playground->priority = 11;
    const engine::GameObject& original = *EnemyTemplates::Find("StickmanEnemy");
    for (int e = 0; e < 100; ++e)
        EnemyController::get()->SpawnEnemy(original, {(e % 10) * 0.9f - 4, 0, 8 + (e / 10) * 1.2f});
    test.Advance(3);

    struct Frame {
        testsupport::Pixels picture;
        int calls = 0, counted = 0;
    };
    auto draw = [&](bool batched) {
        engine::RenderSettings::current().batchDraws = batched;
        backend.Render(test.world());
        Frame frame;
        frame.calls = backend.drawCalls();
        engine::SceneDrawList scene;
        engine::UiDrawList ui;
        engine::BuildSceneDrawList(scene);
        engine::BuildUiDrawList(ui);
        frame.counted = scene.drawCalls() + ui.drawCalls(scene.batchDraws);
        frame.picture = testsupport::Screenshot(backend, (test.dataDir() / "frame.png").string());
        return frame;
    };
    const Frame batched = draw(true), single = draw(false);
    ASSERT_FALSE(batched.picture.rgba.empty());
    ASSERT_EQ(batched.picture.rgba.size(), single.picture.rgba.size());
    EXPECT_EQ(PixelsApart(batched.picture, single.picture, 2), 0);
    EXPECT_LE(batched.calls, 40);
    EXPECT_GT(single.calls, 1100) << "the frame shows the crowd it claims to";
    EXPECT_EQ(batched.counted, batched.calls);
    EXPECT_EQ(single.counted, single.calls);
}

}  // namespace
}  // namespace game
