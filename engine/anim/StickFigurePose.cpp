#include "engine/anim/StickFigurePose.h"

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <utility>

namespace engine {
namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// Smooth curve through (time, value) keys over one cycle; times ascending in [0, 1].
float Keys(float t, std::initializer_list<std::pair<float, float>> keys) {
    // The list must hold at least one key, as the first is read unconditionally. Times outside the
    // keys hold the nearest end value.
    const auto* previous = keys.begin();
    if (t <= previous->first) return previous->second;
    for (const auto* key = keys.begin() + 1; key != keys.end(); ++key) {
        if (t <= key->first) {
            const float span = key->first - previous->first;
            float u = span > 0 ? (t - previous->first) / span : 1;
            // Smoothstep easing: the speed is zero at each key, so segments join without a kink.
            // On the throwing arm, t = 0.1 between keys 0 and 0.4 gives u = 0.25, eased to 0.156,
            // hence 25° of the 160°.
            u = u * u * (3 - 2 * u);
            return previous->second + (key->second - previous->second) * u;
        }
        previous = key;
    }
    return previous->second;
}

// One turn of `degrees` about a unit axis.
Quaternion Turn(float degrees, Vector3 axis) {
    const float half = glm::radians(degrees) * 0.5f;
    const float s = std::sin(half);
    return Quaternion(std::cos(half), axis.x * s, axis.y * s, axis.z * s);
}

// The rotation of Euler angles (degrees: z, then x, then y), turning only about the axes the clip moves:
// a figure's limbs swing about one or two, so most of Euler()'s work would multiply by the identity.
void Set(StickFigurePose& pose, StickBone bone, Vector3 euler) {
    Quaternion q = kIdentity;
    if (euler.y != 0) q = Turn(euler.y, vec3::up);
    if (euler.x != 0) q = q * Turn(euler.x, vec3::right);
    if (euler.z != 0) q = q * Turn(euler.z, vec3::forward);
    pose.rotation[static_cast<size_t>(bone)] = q;
}

// Bending rotations (Euler x): positive swings a hanging limb backwards, negative forwards.
// Sideways (Euler z): positive lifts a +x limb outwards, negative lifts a −x limb outwards.
void Idle(float t, StickFigurePose& pose) {
    const float s = std::sin(kTwoPi * t);
    Set(pose, StickBone::Spine, {2 * s, 0, 0});
    Set(pose, StickBone::Head, {-1.5f * s, 0, 0});
    Set(pose, StickBone::UpperArmL, {0, 0, -8 - 2 * s});
    Set(pose, StickBone::UpperArmR, {0, 0, 8 + 2 * s});
    Set(pose, StickBone::LowerArmL, {-10, 0, 0});
    Set(pose, StickBone::LowerArmR, {-10, 0, 0});
    pose.offset[static_cast<size_t>(StickBone::Hips)] = {0, 0.01f * s, 0};
}

void Walk(float t, StickFigurePose& pose) {
    const float p = kTwoPi * t, s = std::sin(p), c = std::cos(p);
    Set(pose, StickBone::UpperLegL, {-30 * s, 0, 0});
    Set(pose, StickBone::UpperLegR, {30 * s, 0, 0});
    // Each knee bends further only while its own leg swings forwards: the left thigh's angle falls
    // while c > 0, the right one's while c < 0. At t = 0 the left knee is at 45° and the right at
    // 10°.
    Set(pose, StickBone::LowerLegL, {10 + 35 * std::max(0.0f, c), 0, 0});
    Set(pose, StickBone::LowerLegR, {10 + 35 * std::max(0.0f, -c), 0, 0});
    Set(pose, StickBone::UpperArmL, {25 * s, 0, -8});
    Set(pose, StickBone::UpperArmR, {-25 * s, 0, 8});
    Set(pose, StickBone::LowerArmL, {-20, 0, 0});
    Set(pose, StickBone::LowerArmR, {-20, 0, 0});
    Set(pose, StickBone::Spine, {-5, 5 * s, 0});
    // The absolute value makes the hips bob twice per cycle, highest (+0.02) as the legs pass each
    // other and lowest (-0.02) at full stride.
    pose.offset[static_cast<size_t>(StickBone::Hips)] = {0, 0.04f * std::abs(c) - 0.02f, 0};
}

void Shoot(float t, StickFigurePose& pose) {
    // The controller places its event at this same constant, so the throw and the event move
    // together. Keys needs ascending times, which holds here only while the constant lies between
    // 0.45 and 0.9.
    const float r = StickFigurePoses::kShootRelease;
    // Wind the +x arm back and up behind the head (160°), whip it on over the top to up-front at the
    // release (220°) and down in front (300°), then come round to hanging (360°, the cycle's start).
    const float arm = Keys(t, {{0, 0}, {0.4f, 160}, {r - 0.05f, 150}, {r, 220}, {r + 0.1f, 300}, {1, 360}});
    // The elbow folds to 80° just before the release and snaps almost straight during the arm's
    // fastest stretch.
    const float elbow = Keys(t, {{0, -10}, {0.4f, -70}, {r - 0.05f, -80}, {r, -10}, {1, -10}});
    const float twist = Keys(t, {{0, 0}, {0.4f, 20}, {r, -5}, {r + 0.1f, -15}, {1, 0}});
    Set(pose, StickBone::UpperArmR, {arm, 0, 10});
    Set(pose, StickBone::LowerArmR, {elbow, 0, 0});
    Set(pose, StickBone::Spine, {Keys(t, {{0, 0}, {0.4f, 5}, {r + 0.1f, -10}, {1, 0}}), twist, 0});
    Set(pose, StickBone::UpperArmL, {-40, 0, -15});
    Set(pose, StickBone::LowerArmL, {-30, 0, 0});
    Set(pose, StickBone::UpperLegL, {-12, 0, -4});
    Set(pose, StickBone::UpperLegR, {12, 0, 4});
}

void Victory(float t, StickFigurePose& pose) {
    const float s = std::sin(kTwoPi * t);
    // Only the first half of the cycle leaves the ground; in the second half hop stays 0 and holds
    // the crouch. At t = 0.25 hop is 1, so the legs are straight and the hips are 0.2 up.
    const float hop = std::max(0.0f, s);
    Set(pose, StickBone::UpperArmL, {0, 0, -150 + 15 * s});
    Set(pose, StickBone::UpperArmR, {0, 0, 150 - 15 * s});
    Set(pose, StickBone::LowerArmL, {0, 0, -10});
    Set(pose, StickBone::LowerArmR, {0, 0, 10});
    Set(pose, StickBone::Head, {-10, 0, 0});
    Set(pose, StickBone::UpperLegL, {-20 * (1 - hop), 0, 0});
    Set(pose, StickBone::UpperLegR, {-20 * (1 - hop), 0, 0});
    Set(pose, StickBone::LowerLegL, {35 * (1 - hop), 0, 0});
    Set(pose, StickBone::LowerLegR, {35 * (1 - hop), 0, 0});
    pose.offset[static_cast<size_t>(StickBone::Hips)] = {0, 0.2f * hop - 0.05f * (1 - hop), 0};
}

}  // namespace

std::string_view StickFigurePoses::BoneName(StickBone bone) {
    // Indexed by the enum value, so the order must match StickBone; Count is not a valid argument.
    static constexpr std::array<std::string_view, kStickBoneCount> names{
        "Hips",       "Spine",      "Head",       "UpperArm.L", "LowerArm.L", "UpperArm.R",
        "LowerArm.R", "UpperLeg.L", "LowerLeg.L", "UpperLeg.R", "LowerLeg.R"};
    return names[static_cast<size_t>(bone)];
}

void StickFigurePoses::Sample(StickFigureClip clip, float t, StickFigurePose& pose) {
    // Clears what an earlier clip left in a reused pose, since the clip functions write only some
    // bones.
    pose = StickFigurePose{};
    switch (clip) {
        case StickFigureClip::Idle:
            Idle(t, pose);
            break;
        case StickFigureClip::Walk:
            Walk(t, pose);
            break;
        case StickFigureClip::Shoot:
            Shoot(t, pose);
            break;
        case StickFigureClip::Victory:
            Victory(t, pose);
            break;
    }
}

}  // namespace engine
