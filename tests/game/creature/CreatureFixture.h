#pragma once
#include <initializer_list>
#include <vector>

#include "content/scenes/CreatureStage.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "support/TestWorld.h"

namespace engine {
class Camera;
class LineRenderer;
class Scene;
}  // namespace engine

namespace game {
class MonsterBodyPart;
class StickmanDefender;
}  // namespace game

// A live scene with the game's start camera and the creature stage: strokes are drawn as the draw manager
// leaves them (a line object under the camera, scaled so its tube lands where it was drawn) and handed to
// the real tube builder.
class CreatureFixture {
public:
    CreatureFixture();

    // A stroke through `points`, given as (right, up) offsets in world units on the drawing plane from the
    // centre of the view at the drawing's depth. Returns its body part; the line object is destroyed.
    game::MonsterBodyPart* Draw(std::initializer_list<engine::Vector2> points,
                                engine::Color color = {0.2f, 0.5f, 0.9f, 1});
    game::MonsterBodyPart* Draw(const std::vector<engine::Vector2>& points,
                                engine::Color color = {0.2f, 0.5f, 0.9f, 1});
    // The world point of a drawing-plane offset.
    engine::Vector3 OnDrawing(engine::Vector2 offset) const;

    game::StickmanDefender& defender() const;
    game::CharacterMaker& maker() const { return *stage.characterMaker; }

    TestWorld test;
    engine::Scene* scene = nullptr;
    engine::Camera* camera = nullptr;
    game::CreatureStage stage;
};
