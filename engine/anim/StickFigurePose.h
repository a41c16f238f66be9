#pragma once
#include <array>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

// The bones of the stick-figure skeleton, found by name under an Animator's object. The figure faces +z;
// ".L" bones are on its −x side and ".R" bones on its +x side. Limbs hang along −y from their bone.
enum class StickBone {
    Hips,
    Spine,
    Head,
    UpperArmL,
    LowerArmL,
    UpperArmR,
    LowerArmR,
    UpperLegL,
    LowerLegL,
    UpperLegR,
    LowerLegR,
    Count
};
inline constexpr size_t kStickBoneCount = static_cast<size_t>(StickBone::Count);

// The procedural clips. Shoot is an overarm throw of the +x arm, released at kShootRelease.
enum class StickFigureClip { Idle, Walk, Shoot, Victory };

// Offsets from the bind pose: a local rotation and a local position offset per bone.
struct StickFigurePose {
    StickFigurePose() { rotation.fill(kIdentity); }
    std::array<Quaternion, kStickBoneCount> rotation;
    std::array<Vector3, kStickBoneCount> offset{};
};

class StickFigurePoses {
public:
    static constexpr float kShootRelease = 0.55f;  // normalised time of the throw's release

    static std::string_view BoneName(StickBone bone);  // "Hips", "UpperArm.R", ...
    // Pose of `clip` at `normalizedTime` in [0, 1) of its cycle.
    static void Sample(StickFigureClip clip, float normalizedTime, StickFigurePose& pose);
};

}  // namespace engine
