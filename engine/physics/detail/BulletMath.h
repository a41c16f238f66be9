/*
 * Converts vectors, rotations and poses between the engine's types and Bullet's, and compares
 * poses with a small tolerance.
 */
#pragma once
// Private to the physics implementation: never include from a header outside engine/physics/detail.
#include <LinearMath/btTransform.h>

#include <cmath>

#include "engine/core/Math.h"

namespace engine::detail {

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
// The engine's quaternion constructor takes w first, while Bullet's takes it last.
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
inline btTransform Pose(Vector3 p, Quaternion q) { return btTransform(ToBt(glm::normalize(q)), ToBt(p)); }

inline bool SamePose(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).fuzzyZero() &&
           std::abs(std::abs(a.getRotation().dot(b.getRotation())) - 1.0f) <= 1e-6f;
}

inline bool IsIdentity(const btTransform& t) { return SamePose(t, btTransform::getIdentity()); }

}  // namespace engine::detail
