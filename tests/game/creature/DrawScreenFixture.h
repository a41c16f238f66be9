#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/scenes/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "game/creature/CharacterMaker.h"
#include "game/creature/DrawManager.h"
#include "game/level/GameManager.h"
#include "services/BrannockSDK/Analytics.h"
#include "support/TestWorld.h"

// The real game scene on a 1080 × 1920 screen, played through real touches: taps and drags land on the
// widgets where they are, one pointer event per frame.
class DrawScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Class-wide state of an earlier test's scenes.
        game::DrawManager::currentDrawMode = game::DrawMode::RIGGING;
        game::LevelDrawPhases::lostLastGame = false;
        game::BrannockSDK::Analytics::ClearEvents();
        engine::Log::Clear();
        game::RegisterScenes(test.world());
    }

    // Loads the game scene at shown level `level` (template level − 1 in the first loop).
    void LoadLevel(int level = 1) {
        engine::PlayerPrefs::SetInt(game::GameManager::CURRENT_FAKE_LEVEL, level);
        EXPECT_TRUE(test.world().scenes().LoadSceneNow(game::GAME_SCENE));
        Frames(2);
    }

    game::DrawManager& draw() { return *game::DrawManager::get(); }
    game::CharacterMaker& maker() { return *draw().characterMaker; }
    size_t Parts() {
        const auto* parts = maker().GetMonsterParts();
        return parts ? parts->size() : 0;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) test.Step();
    }

    static engine::RectTransform* Widget(const char* name) {
        engine::GameObject* object = engine::GameObject::Find(name);
        return object ? object->GetComponent<engine::RectTransform>() : nullptr;
    }
    static engine::Vector2 CentreOf(const char* name) {
        engine::RectTransform* rect = Widget(name);
        EXPECT_TRUE(rect) << name << " is not shown";
        return rect ? rect->screenRect().center() : engine::Vector2(0);
    }
    // A point of the drawing panel, (0,0) its bottom left and (1,1) its top right.
    static engine::Vector2 OnPanel(float u, float v) {
        engine::RectTransform* panel = Widget("Draw Panel");
        EXPECT_TRUE(panel);
        const engine::Rect rect = panel ? panel->screenRect() : engine::Rect{};
        return {rect.x + u * rect.width, rect.y + v * rect.height};
    }

    void Tap(engine::Vector2 at) {
        engine::Input::queue().PressButton(at);
        test.Step();
        engine::Input::queue().ReleaseButton(at);
        Frames(2);
    }
    void Tap(const char* widget) { Tap(CentreOf(widget)); }

    void Press(engine::Vector2 at) {
        engine::Input::queue().PressButton(at);
        test.Step();
    }
    void MoveTo(engine::Vector2 at) {
        engine::Input::queue().MovePointer(at);
        test.Step();
    }
    void Release(engine::Vector2 at) {
        engine::Input::queue().ReleaseButton(at);
        Frames(2);
    }
    // A drag through `points`, one per frame, released at the last.
    void Drag(const std::vector<engine::Vector2>& points) {
        Press(points.front());
        for (size_t i = 1; i < points.size(); ++i) MoveTo(points[i]);
        Release(points.back());
    }
    // A straight drag over the panel from (u0, v0) to (u1, v1) in `steps` moves.
    void Stroke(float u0, float v0, float u1, float v1, int steps = 12) {
        std::vector<engine::Vector2> points;
        for (int i = 0; i <= steps; ++i) {
            const float t = static_cast<float>(i) / steps;
            points.push_back(OnPanel(u0 + (u1 - u0) * t, v0 + (v1 - v0) * t));
        }
        Drag(points);
    }
    // Tap to start, then a creature of torso, head, two arms and two legs; the measuring colliders follow
    // a frame after each stroke.
    void StartAndDrawCreature() {
        Tap("Tap To Start");
        Stroke(0.5f, 0.64f, 0.5f, 0.42f);    // torso, first
        Stroke(0.46f, 0.78f, 0.54f, 0.78f);  // head
        Stroke(0.54f, 0.6f, 0.78f, 0.56f);   // right arm
        Stroke(0.46f, 0.6f, 0.22f, 0.56f);   // left arm
        Stroke(0.52f, 0.41f, 0.62f, 0.2f);   // right leg
        Stroke(0.48f, 0.41f, 0.38f, 0.2f);   // left leg
        Frames(2);
    }

    static int Events(const std::string& name) {
        int count = 0;
        for (const auto& event : game::BrannockSDK::Analytics::events())
            if (event.name == name) ++count;
        return count;
    }
    static const game::BrannockSDK::Analytics::Event* FindEvent(const std::string& name) {
        for (const auto& event : game::BrannockSDK::Analytics::events())
            if (event.name == name) return &event;
        return nullptr;
    }

    TestWorld test;
};
