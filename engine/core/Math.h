#pragma once
// The world's conventions: left-handed, +y up, +z forward, +x right, metres, angles in degrees.
// Euler angles apply z first, then x, then y. glm does the arithmetic; these helpers give the conventions.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

namespace vec3 {
inline constexpr Vector3 zero{0, 0, 0};
inline constexpr Vector3 one{1, 1, 1};
inline constexpr Vector3 up{0, 1, 0};
inline constexpr Vector3 down{0, -1, 0};
inline constexpr Vector3 right{1, 0, 0};
inline constexpr Vector3 left{-1, 0, 0};
inline constexpr Vector3 forward{0, 0, 1};
inline constexpr Vector3 back{0, 0, -1};
}  // namespace vec3

inline const Quaternion kIdentity{1, 0, 0, 0};

Quaternion AngleAxis(float degrees, Vector3 axis);
Quaternion Euler(float x, float y, float z);
inline Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
// Euler angles of a rotation, each in [0, 360).
Vector3 EulerAngles(Quaternion rotation);
// Rotation whose forward is `forward` and whose up is as close to `up` as it can be.
Quaternion LookRotation(Vector3 forward, Vector3 up = vec3::up);
Quaternion FromToRotation(Vector3 from, Vector3 to);
// Short-arc step from `from` towards `to` of at most `maxDegrees`, without overshoot.
Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
float Angle(Quaternion a, Quaternion b);  // degrees in [0, 180]
float Angle(Vector3 a, Vector3 b);        // degrees in [0, 180]
float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
Quaternion Slerp(Quaternion a, Quaternion b, float t);

// Normalized copy, or zero for vectors shorter than 1e-5.
Vector3 Normalized(Vector3 v);
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance);
float MoveTowards(float current, float target, float maxDelta);
bool Approximately(Vector3 a, Vector3 b);        // |a - b| < 1e-5
bool Approximately(Quaternion a, Quaternion b);  // same rotation, q and -q alike
bool Approximately(float a, float b);
float Repeat(float t, float length);
float Clamp01(float v);
float Lerp(float a, float b, float t);  // t clamped to [0, 1]
Vector3 Lerp(Vector3 a, Vector3 b, float t);

Matrix4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);

// An axis-aligned box given by its centre and half-size.
struct Bounds {
    Vector3 center{0};
    Vector3 extents{0};

    Bounds() = default;
    Bounds(Vector3 center, Vector3 size) : center(center), extents(size * 0.5f) {}
    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMinMax(Vector3 lo, Vector3 hi);
    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& other);
    bool Contains(Vector3 point) const;
    bool Intersects(const Bounds& other) const;
};

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1) : r(r), g(g), b(b), a(a) {}
    bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static Color Lerp(Color a, Color b, float t);  // RGBA, t unclamped
};

}  // namespace engine
