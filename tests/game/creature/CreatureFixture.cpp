/*
 * Sets up a one-scene world with the start camera and the creature stage, and turns offsets on a
 * plane before that camera into finished body parts. Loading the scene in the constructor runs the
 * callback that fills in scene, camera and stage, which the other methods read. Both forms of Draw
 * end in the one taking a vector, which places its points through OnDrawing.
 */
#include "CreatureFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "game/combat/StickmanDefender.h"
#include "game/creature/CharacterMaker.h"
#include "game/creature/CharacterManager.h"

CreatureFixture::CreatureFixture() {
    test.world().scenes().RegisterScene(1, "Creature", [this](engine::Scene& s) {
        scene = &s;
        engine::GameObject& object = *engine::GameObject::Create("Main Camera", s);
        object.tag = "MainCamera";
        object.transform().SetPositionAndRotation({0, 7, -9}, engine::Euler(28, 0, 0));
        camera = object.AddComponent<engine::Camera>();
        stage = game::CreatureStage::Build(s, *camera);
    });
    EXPECT_TRUE(test.world().scenes().LoadSceneNow(1));
    test.Step();
}

engine::Vector3 CreatureFixture::OnDrawing(engine::Vector2 offset) const {
    const engine::Transform& view = camera->transform();
    return view.position() + view.forward() * game::CreatureStage::kDrawDepth + view.right() * offset.x +
           view.up() * offset.y;
}

game::MonsterBodyPart* CreatureFixture::Draw(std::initializer_list<engine::Vector2> points,
                                             engine::Color color) {
    return Draw(std::vector<engine::Vector2>(points), color);
}

// Needs at least one point, because the first one places the line object.
game::MonsterBodyPart* CreatureFixture::Draw(const std::vector<engine::Vector2>& points,
                                             engine::Color color) {
    game::CharacterMaker& m = maker();
    const float lineScale = m.drawScale * game::CharacterMaker::kPartScale;
    engine::GameObject& line = *engine::GameObject::Create("Line", *scene);
    line.transform().SetParent(&camera->transform(), false);
    line.transform().SetPosition(OnDrawing(points.front()));
    line.transform().SetRotation(camera->transform().rotation());
    line.transform().SetLocalScale(engine::Vector3(lineScale));
    auto& renderer = *line.AddComponent<engine::LineRenderer>();
    renderer.useWorldSpace = false;
    std::vector<engine::Vector3> local;
    // The points are kept local to the line, so its parent, position, rotation and scale must be
    // final before this conversion. The first point becomes the local origin, and one lying a unit
    // to its right gets a local x of 1 / lineScale.
    for (engine::Vector2 p : points) local.push_back(line.transform().InverseTransformPoint(OnDrawing(p)));
    renderer.SetPositions(std::move(local));
    auto* part =
        m.AddCharacterPart(renderer, engine::MakeMaterial("Brush", color), stage.bodyMakingContainer);
    engine::Destroy(&line);
    return part;
}

game::StickmanDefender& CreatureFixture::defender() const { return *stage.characterManager->DefenderBeingDrawn(); }
