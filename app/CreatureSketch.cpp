/*
 * Makes up the strokes the bot will draw, in panel coordinates, out of random proportions and two
 * shapes, a bowed line and a closed circle. Creature joins a torso, a head and four limbs, Weapon
 * a blade and a crosspiece, and Describe sums up a sketch in words. No state is kept here: all
 * variation comes from the caller's generator, and adding, removing or moving a draw changes the
 * sketches that follow from the same seed.
 */
#include "CreatureSketch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "BotRandom.h"

namespace {

using engine::Vector2;
using Part = SketchStroke::Part;

float Uniform(std::mt19937_64& random, float low, float high) {
    return BotRandom::Uniform(random, low, high);
}

// A slightly bowed line from `a` to `b`: `bend` pushes its middle sideways (panel units).
std::vector<Vector2> Line(Vector2 a, Vector2 b, int points, float bend) {
    // Needs at least 2 points, because t divides by points - 1.
    std::vector<Vector2> line;
    const Vector2 along = b - a;
    // The unit vector at right angles to the line. A line of no length has no direction, so it
    // gets a zero vector instead of a division by zero.
    const Vector2 side =
        glm::length(along) > 0 ? Vector2(-along.y, along.x) / glm::length(along) : Vector2(0);
    for (int i = 0; i < points; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(points - 1);
        // 4t(1 - t) is 0 at both ends and 1 in the middle, so the ends stay exactly on a and b,
        // and a bend of 0.03 moves the middle by 0.03.
        line.push_back(a + along * t + side * (bend * 4 * t * (1 - t)));
    }
    return line;
}

// A round head, drawn from the chin round and a little past the start so it closes. `aspect` is the
// panel's height over its width, so the circle is round on screen.
std::vector<Vector2> Circle(Vector2 centre, float radius, float aspect, int points) {
    std::vector<Vector2> circle;
    for (int i = 0; i <= points; ++i) {
        // Starts at the bottom and turns through 2.1 pi, which is 378 degrees, so the last 18
        // degrees overlap the start. The loop includes both ends: 26 gives 27 points.
        const float angle = -std::numbers::pi_v<float> / 2 + 2.1f * std::numbers::pi_v<float> * i / points;
        circle.push_back(centre + Vector2(std::cos(angle) * radius, std::sin(angle) * radius / aspect));
    }
    return circle;
}

}  // namespace

CreatureSketch CreatureSketch::Creature(std::mt19937_64& random, int colors) {
    // The drawing panel is about 810 × 1000 canvas units; 0.1 world units of the drawing are about
    // 0.09 of its width, the rigging's thresholds: arms lie well beyond them, legs well below the torso.
    constexpr float aspect = 1000.0f / 810.0f;
    // The ranges keep the parts apart: the neck is at least 0.18 above the hip, and the feet, at
    // most 0.21, are at least 0.19 below it.
    const float x = 0.5f + Uniform(random, -0.02f, 0.02f);
    const float neck = Uniform(random, 0.62f, 0.66f);
    const float hip = Uniform(random, 0.4f, 0.44f);
    const float shoulder = neck - Uniform(random, 0.02f, 0.05f);
    const float armReach = Uniform(random, 0.22f, 0.3f);
    const float armDrop = Uniform(random, -0.08f, 0.06f);
    const float legSpread = Uniform(random, 0.06f, 0.14f);
    const float foot = Uniform(random, 0.17f, 0.21f);
    const float headRadius = Uniform(random, 0.07f, 0.1f);

    const int body = colors > 0 ? static_cast<int>(random() % colors) : 0;
    // The head's colour is drawn from one colour fewer and shifted past the body's, so the two
    // differ without drawing again. With 3 colours and body 1, a draw of 0 stays 0 and a draw of 1
    // becomes 2. With fewer than 2 colours both are 0.
    int head = colors > 1 ? static_cast<int>(random() % (colors - 1)) : 0;
    if (colors > 1 && head >= body) ++head;
    const int limbs = colors > 0 && random() % 2 ? static_cast<int>(random() % colors) : body;

    CreatureSketch sketch;
    sketch.strokes.push_back(
        {Part::Torso, Line({x, neck}, {x, hip}, 18, Uniform(random, -0.03f, 0.03f)), body});
    // The head's centre lies 1.05 radii above the neck, so the chin clears the torso's end by a
    // twentieth of the radius.
    std::vector<SketchStroke> rest = {
        {Part::Head, Circle({x, neck + headRadius / aspect * 1.05f}, headRadius, aspect, 26), head},
        {Part::RightArm,
         Line({x + 0.03f, shoulder}, {x + armReach, shoulder + armDrop}, 14, Uniform(random, -0.04f, 0.04f)),
         limbs},
        {Part::LeftArm,
         Line({x - 0.03f, shoulder}, {x - armReach, shoulder + armDrop}, 14, Uniform(random, -0.04f, 0.04f)),
         limbs},
        {Part::RightLeg,
         Line({x + 0.02f, hip - 0.01f}, {x + legSpread, foot}, 15, Uniform(random, -0.02f, 0.02f)), limbs},
        {Part::LeftLeg,
         Line({x - 0.02f, hip - 0.01f}, {x - legSpread, foot}, 15, Uniform(random, -0.02f, 0.02f)), limbs},
    };
    // Only these five are shuffled; the torso is already in the sketch and stays first.
    std::shuffle(rest.begin(), rest.end(), random);
    sketch.strokes.insert(sketch.strokes.end(), rest.begin(), rest.end());
    return sketch;
}

CreatureSketch CreatureSketch::Weapon(std::mt19937_64& random, int colors) {
    // The crosspiece reaches 0.08 to each side, so the weapon stays at 0.60 or more across the
    // panel. The guard ends up at 0.49 at most, below the blade's tip at 0.66 or more.
    const float x = Uniform(random, 0.68f, 0.76f);
    const float low = Uniform(random, 0.32f, 0.38f);
    const float high = Uniform(random, 0.66f, 0.74f);
    const float guard = low + Uniform(random, 0.08f, 0.11f);
    const int color = colors > 0 ? static_cast<int>(random() % colors) : 0;
    CreatureSketch sketch;
    sketch.strokes.push_back({Part::Weapon, Line({x, low}, {x, high}, 16, 0), color});
    sketch.strokes.push_back({Part::Weapon, Line({x - 0.08f, guard}, {x + 0.08f, guard}, 10, 0), color});
    return sketch;
}

std::string CreatureSketch::Describe() const {
    std::vector<int> colors;
    size_t points = 0;
    for (const SketchStroke& stroke : strokes) {
        // Counts distinct colours, not colour changes: strokes coloured 0, 1, 0 give 2.
        points += stroke.points.size();
        if (std::find(colors.begin(), colors.end(), stroke.color) == colors.end())
            colors.push_back(stroke.color);
    }
    return std::to_string(strokes.size()) + " strokes, " + std::to_string(points) + " points, " +
           std::to_string(colors.size()) + " colours";
}
