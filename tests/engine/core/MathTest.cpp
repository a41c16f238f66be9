/*
 * Checks the vector, rotation, angle and bounds helpers against values worked out by hand. Angles
 * are in degrees. Most results are compared within a tolerance, and rotations by the angle between
 * them or by what they do to a vector, because one rotation can be written as several angle
 * triples and as both q and -q.
 */
#include "engine/core/Math.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace engine {
namespace {

// Compares the distance between the two points, not each component. A NaN in either makes the
// comparison false, so it fails the check.
bool Near(Vector3 a, Vector3 b, float tolerance = 1e-4f) { return glm::length(a - b) < tolerance; }

struct TurnCase {
    Vector3 euler;
    Vector3 from;
    Vector3 to;
    const char* what;
};

TEST(Math, EulerTurnsFollowTheWorldConventions) {
    // The last two rows fix the order of the axes. For {90, 90, 0}, x first takes forward to down
    // and y leaves down alone; y first would end at right. For {0, 90, 90}, z first takes right to
    // up; y first would end at back.
    const TurnCase cases[] = {
        {{0, 90, 0}, vec3::forward, vec3::right, "+90 about y: forward to right"},
        {{0, 90, 0}, vec3::right, vec3::back, "+90 about y: right to back"},
        {{90, 0, 0}, vec3::forward, vec3::down, "+90 about x: forward to down"},
        {{0, 0, 90}, vec3::right, vec3::up, "+90 about z: right to up"},
        {{0, 180, 0}, vec3::forward, vec3::back, "half turn"},
        {{90, 90, 0}, vec3::forward, vec3::down, "x applies before y"},
        {{0, 90, 90}, vec3::right, vec3::up, "z applies before y: right→up, and up stays up under y"},
    };
    for (const TurnCase& c : cases) EXPECT_TRUE(Near(Euler(c.euler) * c.from, c.to)) << c.what;
    // The rightmost factor acts first, so the turns apply as z, then x, then y.
    EXPECT_TRUE(Approximately(Euler(30, 40, 50), AngleAxis(40, vec3::up) * AngleAxis(30, vec3::right) *
                                                     AngleAxis(50, vec3::forward)));
}

TEST(Math, EulerReadBackIsInZeroTo360AndRoundTrips) {
    EXPECT_TRUE(Near(EulerAngles(Euler(10, 20, 30)), {10, 20, 30}, 1e-3f));
    // Negative angles come back a full turn higher, so -10 reads as 350.
    EXPECT_TRUE(Near(EulerAngles(Euler(-10, -20, -30)), {350, 340, 330}, 1e-3f));
    EXPECT_TRUE(Near(EulerAngles(Euler(0, 450, 0)), {0, 90, 0}, 1e-3f));
    Random::InitState(5);
    for (int i = 0; i < 500; ++i) {
        // x stays short of 90 either way, clear of gimbal lock, which has its own check below; y
        // and z cover full turns in both directions.
        Quaternion q = Euler(Random::Range(-89.0f, 89.0f), Random::Range(-360.0f, 360.0f),
                             Random::Range(-360.0f, 360.0f));
        Vector3 e = EulerAngles(q);
        for (float angle : {e.x, e.y, e.z}) {
            EXPECT_GE(angle, 0.0f);
            EXPECT_LT(angle, 360.0f);
        }
        // Compares the rotations, since the angles read back need not be the ones put in.
        EXPECT_LT(Angle(Euler(e), q), 0.05f);
    }
    // At x = 90 the y and z turns share an axis, so their separate values cannot be recovered,
    // only their combined effect.
    EXPECT_LT(Angle(Euler(EulerAngles(Euler(90, 30, 0))), Euler(90, 30, 0)), 0.05f)
        << "gimbal lock still round-trips";
}

TEST(Math, LookRotation) {
    // The direction has length 3, so callers need not normalize it.
    EXPECT_TRUE(Near(LookRotation({3, 0, 0}) * vec3::forward, vec3::right));
    EXPECT_TRUE(Near(LookRotation({3, 0, 0}) * vec3::up, vec3::up));
    Quaternion down = LookRotation({0, -1, 1});
    EXPECT_TRUE(Near(down * vec3::forward, Normalized({0, -1, 1})));
    EXPECT_GT((down * vec3::up).y, 0.0f) << "up stays as close to +y as it can";
    EXPECT_TRUE(Near(LookRotation(vec3::up) * vec3::forward, vec3::up)) << "forward along up: a from-to turn";
    Log::Clear();
    EXPECT_TRUE(Approximately(LookRotation(vec3::zero), kIdentity));
    EXPECT_TRUE(Log::Contains("Look rotation viewing vector is zero"));
}

TEST(Math, AnglesAndRotateTowards) {
    Quaternion quarter = Euler(0, 90, 0);
    EXPECT_NEAR(Angle(kIdentity, quarter), 90.0f, 1e-3f);
    EXPECT_NEAR(Angle(quarter, -quarter), 0.0f, 1e-3f) << "q and -q are one rotation";
    EXPECT_TRUE(Approximately(quarter, -quarter));
    // Blending straight towards -quarter without changing its sign would go the long way round and
    // end 135 degrees from the start instead of 45.
    EXPECT_NEAR(Angle(kIdentity, Slerp(kIdentity, -quarter, 0.5f)), 45.0f, 1e-2f)
        << "slerp takes the short arc";
    EXPECT_NEAR(Angle(vec3::forward, vec3::back), 180.0f, 1e-3f);
    EXPECT_NEAR(SignedAngle(vec3::forward, vec3::right, vec3::up), 90.0f, 1e-3f);
    EXPECT_NEAR(SignedAngle(vec3::forward, vec3::left, vec3::up), -90.0f, 1e-3f);

    Quaternion step = RotateTowards(kIdentity, quarter, 30);
    EXPECT_NEAR(Angle(kIdentity, step), 30.0f, 1e-2f);
    EXPECT_NEAR(Angle(step, quarter), 60.0f, 1e-2f);
    EXPECT_TRUE(Approximately(RotateTowards(kIdentity, quarter, 200), quarter)) << "no overshoot";
    // A negative step moves away from the target: 90 + 30 = 120 degrees apart. With -500 the gap
    // stops at 180, its largest possible value.
    Quaternion away = RotateTowards(kIdentity, quarter, -30);
    EXPECT_NEAR(Angle(away, quarter), 120.0f, 1e-2f);
    Quaternion farAway = RotateTowards(kIdentity, quarter, -500);
    EXPECT_NEAR(Angle(farAway, quarter), 180.0f, 1e-2f) << "turning away stops at the opposite";
}

TEST(Math, SmallHelpers) {
    // Too short to give a reliable direction, so the result is zero and not a unit vector.
    EXPECT_EQ(Normalized({1e-6f, 0, 0}), vec3::zero);
    EXPECT_TRUE(Near(Normalized({0, 3, 4}), {0, 0.6f, 0.8f}));
    // The factor is clamped to 0..1, so 1.5 gives 10 and not 15.
    EXPECT_EQ(Lerp(0.0f, 10.0f, 1.5f), 10.0f);
    EXPECT_EQ(Lerp(0.0f, 10.0f, -1.0f), 0.0f);
    EXPECT_TRUE(Near(MoveTowards(Vector3{0}, {10, 0, 0}, 3), {3, 0, 0}));
    EXPECT_TRUE(Near(MoveTowards(Vector3{0}, {1, 0, 0}, 3), {1, 0, 0}));
    EXPECT_FLOAT_EQ(Repeat(7.5f, 3.0f), 1.5f);
    // Negative input wraps upwards, -0.5 + 3 = 2.5, where a plain fmod would keep the sign.
    EXPECT_FLOAT_EQ(Repeat(-0.5f, 3.0f), 2.5f);
    EXPECT_TRUE(Approximately(Vector3{1, 2, 3}, Vector3{1, 2, 3.000001f}));
    EXPECT_FALSE(Approximately(Vector3{1, 2, 3}, Vector3{1, 2, 3.001f}));
    Color mid = Color::Lerp({0, 0, 0, 0}, {1, 1, 1, 1}, 0.25f);
    EXPECT_FLOAT_EQ(mid.a, 0.25f);
}

TEST(Math, BoundsEncapsulateAndContain) {
    // The arguments are centre and full size, so this box runs from -1 to 1 on each axis.
    Bounds b({0, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(b.Contains({0.9f, -0.9f, 0}));
    EXPECT_FALSE(b.Contains({1.1f, 0, 0}));
    b.Encapsulate(Vector3{3, 0, 0});
    EXPECT_TRUE(Near(b.min(), {-1, -1, -1}));
    EXPECT_TRUE(Near(b.max(), {3, 1, 1}));
    // This box covers 2.5 to 4.5 in x and overlaps the grown one, which ends at 3. The next covers
    // 4 to 6 and misses it.
    EXPECT_TRUE(b.Intersects(Bounds({3.5f, 0, 0}, {2, 2, 2})));
    EXPECT_FALSE(b.Intersects(Bounds({5, 0, 0}, {2, 2, 2})));
}

}  // namespace
}  // namespace engine
