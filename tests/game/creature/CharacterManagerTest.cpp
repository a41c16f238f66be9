#include <gtest/gtest.h>

#include "CreatureFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/combat/StickmanDefender.h"
#include "game/creature/CharacterManager.h"
#include "game/drawing/DrawPoint.h"

namespace game {
namespace {

TEST(CharacterManager, ItsCreationPutsAFreshTemplateWithSixLabelledPointsInTheModelingZone) {
    CreatureFixture f;
    CharacterManager& manager = *f.stage.characterManager;
    EXPECT_EQ(CharacterManager::get(), &manager);
    ASSERT_TRUE(manager.currentDefender);
    StickmanDefender& defender = *manager.currentDefender;
    EXPECT_EQ(defender.transform().parent(), f.stage.modelingZone);
    EXPECT_TRUE(defender.gameObject().activeInHierarchy());
    EXPECT_FALSE(defender.selfRenderers.empty());

    const BodyPart order[] = {BodyPart::HEAD,      BodyPart::TORSO,     BodyPart::LEFT_ARM,
                              BodyPart::RIGHT_LEG, BodyPart::RIGHT_ARM, BodyPart::LEFT_LEG};
    ASSERT_EQ(defender.attachPoints.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        DrawPoint* point = defender.AttachPoint(i);
        ASSERT_TRUE(point) << i;
        EXPECT_EQ(point->bodyPart, order[i]);
        EXPECT_EQ(AttachPointIndex(order[i]), i);
        EXPECT_TRUE(point->transform().IsChildOf(defender.transform()))
            << "points of the copy, not the template";
    }
    EXPECT_FALSE(defender.AttachPoint(6));

    // Seen from the camera, points of the +x side are on the screen's right.
    const engine::Vector3 right = f.camera->transform().right();
    EXPECT_GT(
        glm::dot(defender.AttachPoint(4)->transform().position() - defender.transform().position(), right),
        0);
    EXPECT_LT(
        glm::dot(defender.AttachPoint(2)->transform().position() - defender.transform().position(), right),
        0);

    // A new template replaces nothing it should not: the old one stays until someone destroys it.
    StickmanDefender* first = manager.currentDefender.get();
    manager.NewDefender();
    EXPECT_NE(manager.currentDefender.get(), first);
}

}  // namespace
}  // namespace game
