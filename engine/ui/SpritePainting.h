#pragma once
// Tools for the painters of code-drawn sprites (Sprite::Painter): shapes given as signed distances in
// pixels (negative inside), filled with one pixel of anti-aliasing. Pixel rows run bottom to top (y up),
// like the canvas.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace engine::paint {

using Buffer = std::vector<uint8_t>;
using Sdf = std::function<float(Vector2)>;

// Paints `gray` (0..1) over the buffer where the shape is, blended over what is painted.
void Fill(Buffer& rgba, int w, int h, const Sdf& sdf, float gray = 1.0f, float alpha = 1.0f);
// Cuts the shape out of what is painted (alpha drops where the shape is).
void Cut(Buffer& rgba, int w, int h, const Sdf& sdf);

float Circle(Vector2 p, Vector2 c, float r);
// A box of half size `half` about `c`, its corners rounded by `radius`.
float Box(Vector2 p, Vector2 c, Vector2 half, float radius = 0);
// A segment from a to b, `r` thick on each side.
float Segment(Vector2 p, Vector2 a, Vector2 b, float r);
float Polygon(Vector2 p, const std::vector<Vector2>& v);
// The corners of a star of `points` tips about `c`, its first tip straight up.
std::vector<Vector2> StarPoints(Vector2 c, float outer, float inner, int points);

}  // namespace engine::paint
