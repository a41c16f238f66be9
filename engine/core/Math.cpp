/*
 * Supplies the rotation, vector, interpolation and box arithmetic on top of glm. Angles are taken
 * and returned in degrees and converted to radians only at the calls that need them. Directions
 * pass through Normalized, which turns a very short vector into exact zero, and the rotation
 * builders test for that zero to pick a fallback instead of dividing by a tiny length.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr float kEpsilon = 1e-5f;
// Result lies in [0, 360). fmod keeps the sign, so -90 becomes 270; a tiny negative plus 360 can
// round to 360 itself, which the last test turns into 0.
float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) wrapped += 360.0f;
    if (wrapped >= 360.0f) wrapped = 0.0f;
    return wrapped;
}
}  // namespace

Quaternion AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = Normalized(axis);
    if (n == vec3::zero) return kIdentity;
    return glm::angleAxis(glm::radians(degrees), n);
}

Quaternion Euler(float x, float y, float z) {
    // The product applies right to left: z first, then x, then y. EulerAngles relies on this
    // order.
    return AngleAxis(y, vec3::up) * AngleAxis(x, vec3::right) * AngleAxis(z, vec3::forward);
}

Vector3 EulerAngles(Quaternion rotation) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    auto at = [&](int row, int col) { return m[col][row]; };  // glm is column-major
    // Rounding can push the entry just past 1, where asin would give NaN.
    float sx = std::clamp(-at(1, 2), -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(std::cos(x)) > 1e-4f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {  // gimbal lock: put all the turn into y
        // With x at 90 or 270 degrees, y and z turn about the same line and cannot be told apart.
        y = std::atan2(-at(2, 0), at(0, 0));
        z = 0;
    }
    return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
    Vector3 z = Normalized(forward);
    if (z == vec3::zero) {
        Log::Error("Look rotation viewing vector is zero");
        return kIdentity;
    }
    Vector3 x = Normalized(glm::cross(up, z));
    // Up is zero or parallel to forward, so it cannot fix the roll.
    if (x == vec3::zero) return FromToRotation(vec3::forward, z);
    Vector3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

Quaternion FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = Normalized(from), b = Normalized(to);
    if (a == vec3::zero || b == vec3::zero) return kIdentity;
    float d = glm::dot(a, b);
    if (d >= 1.0f - 1e-6f) return kIdentity;
    if (d <= -1.0f + 1e-6f) {
        // Opposite vectors have no cross product to use as an axis, so a perpendicular one is
        // chosen; up steps in when a lies along right.
        Vector3 axis = glm::cross(vec3::right, a);
        if (glm::length(axis) < kEpsilon) axis = glm::cross(vec3::up, a);
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    Vector3 axis = glm::normalize(glm::cross(a, b));
    return glm::angleAxis(std::acos(std::clamp(d, -1.0f, 1.0f)), axis);
}

float Angle(Quaternion a, Quaternion b) {
    // A quaternion and its negation are the same rotation, hence abs. The dot is the cosine of
    // half the angle: 0.7071 gives 45, doubled to 90. Differences below about 0.16 degrees count
    // as 0.
    float d = std::min(std::abs(glm::dot(a, b)), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : glm::degrees(std::acos(d) * 2.0f);
}

float Angle(Vector3 a, Vector3 b) {
    float denominator = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (denominator < 1e-15f) return 0.0f;
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / denominator, -1.0f, 1.0f)));
}

float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    float angle = Angle(from, to);
    return glm::dot(axis, glm::cross(from, to)) < 0 ? -angle : angle;
}

Quaternion Slerp(Quaternion a, Quaternion b, float t) { return glm::slerp(a, b, std::clamp(t, 0.0f, 1.0f)); }

Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // The fraction of the arc to cover. For an angle of 60 and a step of -200, the raw -3.33 is
    // raised to -(180 - 60) / 60 = -2, which turns 120 degrees away and stops opposite the target.
    float t = std::min(1.0f, maxDegrees / angle);
    // Negative steps turn away, but never past the opposite orientation.
    t = std::max(t, -(180.0f - angle) / angle);
    // Same rotation with its sign flipped, so slerp follows the shorter arc that Angle measured.
    if (glm::dot(from, to) < 0) to = -to;
    return glm::normalize(glm::slerp(from, to, t));
}

Vector3 Normalized(Vector3 v) {
    float length = glm::length(v);
    return length < kEpsilon ? vec3::zero : v / length;
}

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
    Vector3 delta = target - current;
    float distance = glm::length(delta);
    // Returns the target itself when within reach, so there is no overshoot. The zero test avoids
    // a division by zero when maxDistance is negative.
    if (distance <= maxDistance || distance == 0.0f) return target;
    return current + delta / distance * maxDistance;
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

bool Approximately(Vector3 a, Vector3 b) { return glm::length(a - b) < kEpsilon; }
bool Approximately(Quaternion a, Quaternion b) { return std::abs(glm::dot(a, b)) > 1.0f - 1e-6f; }
bool Approximately(float a, float b) {
    // The tolerance is relative above magnitude 1 and a fixed 1e-6 below it: values near 1000 may
    // differ by about 0.001.
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-6f);
}

// floor makes negative input wrap upwards: -1 with length 3 gives 2. The length must be positive.
float Repeat(float t, float length) { return std::clamp(t - std::floor(t / length) * length, 0.0f, length); }
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * Clamp01(t); }

Matrix4 TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    Matrix4 m = glm::mat4_cast(rotation);
    // Scaling the rotation's columns applies scale before rotation, and translation comes last.
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vector4(position, 1.0f);
    return m;
}

void Bounds::SetMinMax(Vector3 lo, Vector3 hi) {
    extents = (hi - lo) * 0.5f;
    center = lo + extents;
}

void Bounds::Encapsulate(Vector3 point) { SetMinMax(glm::min(min(), point), glm::max(max(), point)); }

void Bounds::Encapsulate(const Bounds& other) {
    // Two opposite corners are enough because the box is aligned to the axes.
    Encapsulate(other.min());
    Encapsulate(other.max());
}

bool Bounds::Contains(Vector3 p) const {
    Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
    Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
    // Boxes overlap only if their ranges do on all three axes; touching faces count.
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

Color Color::Lerp(Color a, Color b, float t) {
    // Unlike the other Lerps, t is not clamped: from 0 to 1 at t 1.5 gives 1.5.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace engine
