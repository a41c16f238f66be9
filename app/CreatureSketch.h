#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Math.h"

// What the autoplay bot draws, in the drawing panel's own coordinates ((0,0) bottom left, (1,1) top
// right): a creature of torso, head, two arms and two legs, and a weapon. Shapes, proportions, stroke
// order and colours vary with the random generator; the same generator state gives the same sketch.
struct SketchStroke {
    enum class Part { Torso, Head, RightArm, LeftArm, RightLeg, LeftLeg, Weapon };
    Part part;
    std::vector<engine::Vector2> points;  // one per frame of the drag
    int color = 0;                        // index among the colours the bot may pick
};

struct CreatureSketch {
    std::vector<SketchStroke> strokes;  // the torso first: rigging reads every other stroke against it

    // `colors`: how many colours the bot can reach; the sketch uses at least two when there are two.
    static CreatureSketch Creature(std::mt19937_64& random, int colors);
    // A sword of two strokes on the panel's right side, away from the creature.
    static CreatureSketch Weapon(std::mt19937_64& random, int colors);
    std::string Describe() const;
};
