/*
 * Turns one UI image into textured quads and triangles in a batch. AddImage first narrows the
 * rectangle to the sprite's shape if asked, then takes one of four paths: nine slices, one whole
 * quad, a quad cut short along one axis, or a fan from AddRadial. Positions stay in the draw's own
 * rectangle, and each shape goes to the batch with `d.toScreen` and the draw's colour. Texture
 * coordinates run 0..1 over the picture, and the TextureArea passed beside them tells where that
 * picture lies.
 */
#include "engine/platform/gl/UiGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/gl/UiBatch.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiDrawList.h"

namespace engine::gl {
namespace {

// Radial fills as a fan of thin triangles from the centre to the rectangle's edge.
void AddRadial(UiBatch& batch, const TextureArea& texture, const UiDraw& d, const Rect& r, const Image& image,
               float fill) {
    // Angles in degrees, counter-clockwise from +x (y up). A clockwise fill sweeps with decreasing angle.
    const int origin = image.fillOrigin & 3;
    const bool clockwise = image.fillClockwise;
    Vector2 center;
    float a0;
    float sweep;
    if (image.fillMethod == Image::FillMethod::Radial360) {
        const float starts[4] = {270, 0, 90, 180};  // bottom, right, top, left
        center = r.center();
        sweep = 360;
        a0 = starts[origin];
    } else {
        float lo;  // the arc covers [lo, lo + sweep]
        if (image.fillMethod == Image::FillMethod::Radial180) {
            // A half circle is centred on the middle of an edge and its arc faces inwards: origin
            // 0 sits on the bottom edge and covers 0 to 180 degrees, the whole rectangle above it.
            const Vector2 centers[4] = {{r.center().x, r.y},
                                        {r.x, r.center().y},
                                        {r.center().x, r.yMax()},
                                        {r.xMax(), r.center().y}};  // bottom, left, top, right edge
            const float los[4] = {0, 270, 180, 90};
            center = centers[origin];
            lo = los[origin];
            sweep = 180;
        } else {
            // A quarter circle is centred on a corner: origin 0 is the bottom-left one, whose arc
            // from 0 to 90 degrees spans the rectangle.
            const Vector2 corners[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
            const float los[4] = {0, 270, 180, 90};  // bottom-left, top-left, top-right, bottom-right
            center = corners[origin];
            lo = los[origin];
            sweep = 90;
        }
        // A clockwise fill starts at the arc's far end, so both directions stay inside it: from
        // the bottom-left corner it runs from 90 down to 0.
        a0 = clockwise ? lo + sweep : lo;
    }
    const float direction = clockwise ? -1.0f : 1.0f;
    const float total = sweep * fill;
    // No triangle spans more than 4 degrees: half of a full circle is 180 degrees, so 45
    // triangles.
    const int steps = std::max(2, static_cast<int>(std::ceil(total / 4.0f)));
    auto boundary = [&](float degrees) {
        const Vector2 dir{std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))};
        // The ray is cut at the nearest side it heads for. The 1e-6 margin matters when the centre
        // lies on an edge: at 180 degrees the sine comes out as a tiny negative number, and
        // dividing the zero distance to the bottom edge by it would collapse the point onto the
        // centre.
        float t = 1e9f;
        if (dir.x > 1e-6f) t = std::min(t, (r.xMax() - center.x) / dir.x);
        if (dir.x < -1e-6f) t = std::min(t, (r.x - center.x) / dir.x);
        if (dir.y > 1e-6f) t = std::min(t, (r.yMax() - center.y) / dir.y);
        if (dir.y < -1e-6f) t = std::min(t, (r.y - center.y) / dir.y);
        return center + dir * std::max(0.0f, t);
    };
    auto uvOf = [&](Vector2 p) { return Vector2((p.x - r.x) / r.width, (p.y - r.y) / r.height); };
    Vector2 previous = boundary(a0);
    for (int k = 1; k <= steps; ++k) {
        // Each angle is worked out from the start, not added up, so rounding does not build up
        // over the fan. Neighbours share the point `previous`, which leaves no gap.
        const Vector2 next = boundary(a0 + direction * total * k / steps);
        const Vector2 p[3] = {center, previous, next};
        const Vector2 uv[3] = {uvOf(center), uvOf(previous), uvOf(next)};
        batch.Triangle(texture, d.toScreen, p, uv, d.color);
        previous = next;
    }
}

}  // namespace

void AddImage(UiBatch& batch, const UiDraw& d, const Image& image, const TextureArea& texture) {
    const Sprite* sprite = image.sprite.get();
    Rect r = d.rect;
    // The height checks guard the divisions. A 200 × 100 sprite in a 300 × 100 rectangle is drawn
    // 200 wide, centred; in a 100 × 100 one it is drawn 50 high.
    if (image.preserveAspect && sprite && sprite->height > 0 && r.height > 0) {
        const float aspect = static_cast<float>(sprite->width) / sprite->height;
        if (r.width / r.height > aspect) {
            const float w = r.height * aspect;
            r = {r.center().x - w / 2, r.y, w, r.height};
        } else {
            const float h = r.width / aspect;
            r = {r.x, r.center().y - h / 2, r.width, h};
        }
    }
    // A sliced image whose border is all zero falls through to the single quad below.
    if (image.type == Image::Type::Sliced && sprite && glm::length(sprite->border) > 0) {
        const Vector4 b = sprite->border;
        float left = b.x, bottom = b.y, right = b.z, top = b.w;
        // Borders wider than the rectangle shrink to fit: 20 + 20 in a width of 30 gives 0.75. The
        // smaller of the two scales applies to all four, so corners keep their shape. The inner
        // max avoids dividing by zero when a pair of borders is zero.
        const float sx = std::min(1.0f, r.width / std::max(1.0f, left + right));
        const float sy = std::min(1.0f, r.height / std::max(1.0f, bottom + top));
        const float s = std::min(sx, sy);
        left *= s, right *= s, bottom *= s, top *= s;
        const float xs[4] = {r.x, r.x + left, r.xMax() - right, r.xMax()};
        const float ys[4] = {r.y, r.y + bottom, r.yMax() - top, r.yMax()};
        // These use the unscaled border, so a shrunken corner still shows its whole part of the
        // picture.
        const float us[4] = {0, b.x / sprite->width, 1 - b.z / sprite->width, 1};
        const float vs[4] = {0, b.y / sprite->height, 1 - b.w / sprite->height, 1};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j])
                    batch.Quad(texture, d.toScreen, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]},
                               {us[i + 1], vs[j + 1]}, d.color);
        return;
    }
    if (image.type != Image::Type::Filled || image.fillAmount() >= 1.0f) {
        batch.Quad(texture, d.toScreen, r.min(), r.max(), {0, 0}, {1, 1}, d.color);
        return;
    }
    const float fill = image.fillAmount();
    if (fill <= 0) return;
    switch (image.fillMethod) {
        case Image::FillMethod::Horizontal: {
            // Position and texture are cut by the same share, so the picture is uncovered rather
            // than squeezed: 0.25 from the right of a 100 wide rectangle starts at xMax - 25 with
            // u = 0.75.
            const bool fromRight = image.fillOrigin == 1;
            const float x0 = fromRight ? r.xMax() - r.width * fill : r.x;
            const float u0 = fromRight ? 1 - fill : 0;
            batch.Quad(texture, d.toScreen, {x0, r.y}, {x0 + r.width * fill, r.yMax()}, {u0, 0},
                       {u0 + fill, 1}, d.color);
            break;
        }
        case Image::FillMethod::Vertical: {
            const bool fromTop = image.fillOrigin == 1;
            const float y0 = fromTop ? r.yMax() - r.height * fill : r.y;
            const float v0 = fromTop ? 1 - fill : 0;
            batch.Quad(texture, d.toScreen, {r.x, y0}, {r.xMax(), y0 + r.height * fill}, {0, v0},
                       {1, v0 + fill}, d.color);
            break;
        }
        default:
            // AddRadial treats a method that is neither Radial360 nor Radial180 as a quarter
            // circle.
            AddRadial(batch, texture, d, r, image, fill);
            break;
    }
}

}  // namespace engine::gl
