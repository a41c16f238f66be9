#pragma once
#include <array>
#include <vector>

#include "engine/anim/StickFigurePose.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

namespace game {

struct StickFigureStyle {
    engine::Color color{0.2f, 0.2f, 0.25f, 1};
    float height = 1.8f;      // world units, feet at the root's origin to the top of the head
    float thickness = 0.06f;  // world units, limb diameter
};

// Stick-figure skeletons built from primitive meshes: a root with an Animator, the bones the stick-figure
// clips pose (StickBone names), one capsule or sphere per bone. The figure faces +z; while drawing, the
// camera looks along +z, so the skeleton's +x side is the screen's right.
class StickFigure {
public:
    // The defender's attach points, in the order of its attach-point list (index 0..5). Automatic rigging
    // hangs strokes right of the drawing's centre on indices 4 and 5 and the others on 2 and 3, so 4 and 5
    // sit on the +x arm and leg, 2 and 3 on the −x ones.
    static constexpr std::array<const char*, 6> kAttachPointNames{"HEAD",      "TORSO",     "LEFT_ARM",
                                                                  "RIGHT_LEG", "RIGHT_ARM", "LEFT_LEG"};

    // The defender skeleton, named "Defender", with the six attach points (each carries a small marker
    // sphere whose renderer starts disabled). Built in `scene`, by default the world's template store.
    static engine::GameObject* BuildDefender(const StickFigureStyle& style = {});
    static engine::GameObject* BuildDefender(engine::Scene& scene, const StickFigureStyle& style = {});

    // An enemy body, named "Enemy Body": the same skeleton, walking from the start (enemies always chase).
    static engine::GameObject* BuildEnemyBody(const StickFigureStyle& style = EnemyStyle());
    static engine::GameObject* BuildEnemyBody(engine::Scene& scene,
                                              const StickFigureStyle& style = EnemyStyle());
    static StickFigureStyle EnemyStyle();

    // Attach points of a figure built here (or of a copy), in order; null where one is missing.
    static std::vector<engine::Transform*> AttachPoints(const engine::GameObject& figure);
    static engine::Transform* FindBone(const engine::GameObject& figure, engine::StickBone bone);
};

}  // namespace game
