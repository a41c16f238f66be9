/*
 * Rasterises signed-distance shapes into RGBA bytes. Fill and Cut sample a shape at each pixel
 * centre and turn the distance into coverage, which either blends grey in or lowers alpha. The
 * remaining functions supply those distances, or the corner points for Polygon.
 */
#include "engine/ui/SpritePainting.h"

#include <algorithm>
#include <cmath>

namespace engine::paint {

void Fill(Buffer& rgba, int w, int h, const Sdf& sdf, float gray, float alpha) {
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The edge ramp is one pixel wide: distance -0.5 gives full coverage, 0 gives half and
            // 0.5 gives none.
            const float coverage = std::clamp(0.5f - sdf({x + 0.5f, y + 0.5f}), 0.0f, 1.0f) * alpha;
            if (coverage <= 0) continue;
            uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            const float a0 = p[3] / 255.0f;
            const float a = coverage + a0 * (1 - coverage);
            const float c0 = p[0] / 255.0f;
            // Colour is stored unmultiplied, so the blend is divided by the resulting alpha. White
            // at half coverage over opaque black gives alpha 1 and grey 128. Reading red alone is
            // enough because the three channels are written equal.
            const float c = a > 0 ? (gray * coverage + c0 * a0 * (1 - coverage)) / a : 0;
            p[0] = p[1] = p[2] = static_cast<uint8_t>(std::lround(c * 255));
            p[3] = static_cast<uint8_t>(std::lround(a * 255));
        }
    }
}

void Cut(Buffer& rgba, int w, int h, const Sdf& sdf) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float coverage = std::clamp(0.5f - sdf({x + 0.5f, y + 0.5f}), 0.0f, 1.0f);
            uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            p[3] = static_cast<uint8_t>(std::lround(p[3] * (1 - coverage)));
        }
}

float Circle(Vector2 p, Vector2 c, float r) { return glm::length(p - c) - r; }
float Box(Vector2 p, Vector2 c, Vector2 half, float radius) {
    // Shrinks the box by the radius; subtracting the radius again at the end rounds the corners.
    const Vector2 q = glm::abs(p - c) - half + Vector2(radius);
    return glm::length(glm::max(q, Vector2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}
float Segment(Vector2 p, Vector2 a, Vector2 b, float r) {
    const Vector2 pa = p - a, ba = b - a;
    // Clamping t gives round end caps; the lower bound on the divisor turns a zero-length segment
    // into a circle.
    const float t = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-6f), 0.0f, 1.0f);
    return glm::length(pa - ba * t) - r;
}
// Needs at least one vertex, and neighbouring vertices must differ because each edge is divided by
// its squared length.
float Polygon(Vector2 p, const std::vector<Vector2>& v) {
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const Vector2 e = v[j] - v[i], w = p - v[i];
        const Vector2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        const bool c1 = p.y >= v[i].y;
        const bool c2 = p.y < v[j].y;
        const bool c3 = e.x * w.y > e.y * w.x;
        // Each edge crossed by a horizontal ray flips the sign, so an odd count means inside, in
        // either winding.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}
std::vector<Vector2> StarPoints(Vector2 c, float outer, float inner, int points) {
    std::vector<Vector2> v;
    for (int i = 0; i < points * 2; ++i) {
        const float r = i % 2 ? inner : outer;
        const float a = glm::radians(90.0f + 180.0f * i / points);
        v.push_back(c + Vector2(std::cos(a), std::sin(a)) * r);
    }
    return v;
}

}  // namespace engine::paint
