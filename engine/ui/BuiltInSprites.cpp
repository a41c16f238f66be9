/*
 * Paints the built-in pictures and lists them in a table with their sizes and slice borders. Most
 * painters give Fill a function that returns a point's signed distance to the shape's edge,
 * negative inside. Shapes are combined with that number: the smaller of two distances joins them,
 * and subtracting a constant moves the edge outwards. Sizes come from w and h, but some margins
 * and radii are fixed pixel counts, so changing a size in the table can change a shape's
 * proportions.
 */
#include "engine/ui/BuiltInSprites.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/SpritePainting.h"

namespace engine {
namespace {

using namespace paint;

void PaintSquare(Buffer& b, int w, int h) {
    // A constant distance well inside the shape, so every pixel is covered and no edge is drawn.
    Fill(b, w, h, [](Vector2) { return -10.0f; });
}
void PaintCircle(Buffer& b, int w, int h) {
    Fill(b, w, h, [=](Vector2 p) { return Circle(p, {w / 2.0f, h / 2.0f}, w / 2.0f - 1); });
}
void PaintDot(Buffer& b, int w, int h) { PaintCircle(b, w, h); }
void PaintRoundedRect(Buffer& b, int w, int h) {
    // At 96 by 96 the corners end 31 pixels from the side (margin 1 plus radius 30), within the
    // table's border of 40, so slicing doesn't stretch the curves.
    Fill(b, w, h, [=](Vector2 p) { return Box(p, {w / 2.0f, h / 2.0f}, {w / 2.0f - 1, h / 2.0f - 1}, 30); });
}
void PaintPill(Buffer& b, int w, int h) {
    Fill(b, w, h, [=](Vector2 p) {
        // The corner radius equals the half height, which turns the short ends into half circles.
        return Box(p, {w / 2.0f, h / 2.0f}, {w / 2.0f - 1, h / 2.0f - 1}, h / 2.0f - 1);
    });
}
void PaintRing(Buffer& b, int w, int h) {
    // The absolute value measures from the circle's line instead of its disc. At w = 128 that line
    // has radius 56, and 7 pixels on either side give a band from 49 to 63.
    Fill(b, w, h, [=](Vector2 p) { return std::abs(Circle(p, {w / 2.0f, h / 2.0f}, w / 2.0f - 8)) - 7; });
}
void PaintStar(Buffer& b, int w, int h) {
    auto v = StarPoints({w / 2.0f, h / 2.0f - 4}, w / 2.0f - 2, w * 0.2f, 5);
    Fill(b, w, h, [v](Vector2 p) { return Polygon(p, v) - 1.5f; });
}
void PaintTriangle(Buffer& b, int w, int h) {
    std::vector<Vector2> v{{4, 6}, {w / 2.0f, h - 6.0f}, {w - 4.0f, 6}};
    Fill(b, w, h, [v](Vector2 p) { return Polygon(p, v); });
}
void PaintPlay(Buffer& b, int w, int h) {
    std::vector<Vector2> v{{w * 0.25f, h * 0.15f}, {w * 0.25f, h * 0.85f}, {w * 0.85f, h * 0.5f}};
    Fill(b, w, h, [v](Vector2 p) { return Polygon(p, v) - 3; });
}
void PaintArrow(Buffer& b, int w, int h) {
    // The points follow the outline in order: along the shaft, round the head, and back.
    std::vector<Vector2> v{{w * 0.1f, h * 0.38f}, {w * 0.55f, h * 0.38f}, {w * 0.55f, h * 0.15f},
                           {w * 0.92f, h * 0.5f}, {w * 0.55f, h * 0.85f}, {w * 0.55f, h * 0.62f},
                           {w * 0.1f, h * 0.62f}};
    Fill(b, w, h, [v](Vector2 p) { return Polygon(p, v) - 2; });
}
void PaintCheck(Buffer& b, int w, int h) {
    Fill(b, w, h, [=](Vector2 p) {
        // Both strokes share the point (0.42w, 0.25h), so they join without a gap.
        return std::min(Segment(p, {w * 0.18f, h * 0.5f}, {w * 0.42f, h * 0.25f}, w * 0.08f),
                        Segment(p, {w * 0.42f, h * 0.25f}, {w * 0.82f, h * 0.78f}, w * 0.08f));
    });
}
void PaintCross(Buffer& b, int w, int h) {
    Fill(b, w, h, [=](Vector2 p) {
        return std::min(Segment(p, {w * 0.22f, h * 0.22f}, {w * 0.78f, h * 0.78f}, w * 0.08f),
                        Segment(p, {w * 0.22f, h * 0.78f}, {w * 0.78f, h * 0.22f}, w * 0.08f));
    });
}
void PaintGradient(Buffer& b, int w, int h) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Writes four bytes per pixel directly, so the buffer must already hold w * h * 4
            // bytes.
            uint8_t* p = &b[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = p[1] = p[2] = 255;
            // Alpha is sampled at the row's centre: with h = 64 it runs from 1 in row 0 to 253 in
            // row 63.
            p[3] = static_cast<uint8_t>(255 * (y + 0.5f) / h);
        }
}
void PaintDottedLine(Buffer& b, int w, int h) {
    Fill(b, w, h, [=](Vector2 p) {
        // Finds the middle of the 16-pixel cell holding the point: x = 20 is in cell 1, centre 24.
        // A width that is a multiple of 16 ends on a whole cell, so the dots stay evenly spaced
        // when repeated.
        const float cx = (std::floor(p.x / 16.0f) + 0.5f) * 16.0f;
        return Circle(p, {cx, h / 2.0f}, 4.0f);
    });
}
void PaintStraightLine(Buffer& b, int w, int h) {
    Fill(b, w, h, [=](Vector2 p) { return Box(p, {w / 2.0f, h / 2.0f}, {w / 2.0f - 2, 4.0f}, 4.0f); });
}

// Plain shapes and the glyphs of common controls; a game registers its own pictures (Sprite::Register).
const BuiltInSprite kBuiltIns[] = {
    {"Square", 8, 8, PaintSquare, {}},
    {"Circle", 128, 128, PaintCircle, {}},
    {"Dot", 32, 32, PaintDot, {}},
    {"RoundedRect", 96, 96, PaintRoundedRect, {40, 40, 40, 40}},
    {"Pill", 128, 64, PaintPill, {31, 31, 31, 31}},
    {"Ring", 128, 128, PaintRing, {}},
    {"Star", 128, 128, PaintStar, {}},
    {"Triangle", 96, 96, PaintTriangle, {}},
    {"Play", 96, 96, PaintPlay, {}},
    {"Arrow", 96, 96, PaintArrow, {}},
    {"Check", 96, 96, PaintCheck, {}},
    {"Cross", 96, 96, PaintCross, {}},
    {"Gradient", 4, 64, PaintGradient, {}},
    {"DottedLine", 128, 16, PaintDottedLine, {}},
    {"StraightLine", 128, 16, PaintStraightLine, {}},
};

}  // namespace

// A view of the table, not a copy; it stays valid until the program's static objects are
// destroyed.
std::span<const BuiltInSprite> BuiltInSprites() { return kBuiltIns; }

}  // namespace engine
