/*
 * Collects transformed vertices and decides where one draw call must end and the next begin. Quad
 * and Triangle call Begin first, then append their vertices and raise the last run's count, so
 * runs stay contiguous and in draw order. The clip set by SetClip is state that applies until it
 * is set again.
 */
#include "engine/platform/gl/UiBatch.h"

namespace engine::gl {
namespace {

Vector2 Apply(const glm::mat3& m, Vector2 p) { return Vector2(m * glm::vec3(p, 1.0f)); }

}  // namespace

void UiBatch::Clear() {
    vertices_.clear();
    runs_.clear();
}

void UiBatch::SetClip(bool clipped, const Rect& clip) {
    clipped_ = clipped;
    clip_ = clip;
}

void UiBatch::Quad(const TextureArea& area, const glm::mat3& toScreen, Vector2 p0, Vector2 p1, Vector2 uv0,
                   Vector2 uv1, Color c, float mode, float edge, float soft) {
    const Vector2 corners[4] = {Apply(toScreen, p0), Apply(toScreen, {p1.x, p0.y}), Apply(toScreen, p1),
                                Apply(toScreen, {p0.x, p1.y})};
    const Vector2 uvs[4] = {area.Map(uv0), area.Map({uv1.x, uv0.y}), area.Map(uv1), area.Map({uv0.x, uv1.y})};
    const int order[6] = {0, 1, 2, 0, 2, 3};
    // Must come before the vertices are appended, since a new run takes the current vertex count
    // as its first vertex.
    Begin(area.texture);
    for (int k : order)
        vertices_.push_back(
            {corners[k].x, corners[k].y, uvs[k].x, uvs[k].y, c.r, c.g, c.b, c.a, mode, edge, soft});
    runs_.back().count += 6;
}

void UiBatch::Triangle(const TextureArea& area, const glm::mat3& toScreen, const Vector2 p[3],
                       const Vector2 uv[3], Color c) {
    Begin(area.texture);
    for (int k = 0; k < 3; ++k) {
        const Vector2 s = Apply(toScreen, p[k]), t = area.Map(uv[k]);
        vertices_.push_back({s.x, s.y, t.x, t.y, c.r, c.g, c.b, c.a, 0, 0, 0});
    }
    runs_.back().count += 3;
}

void UiBatch::Begin(GLuint texture) {
    // Rectangles are compared only when clipping is on; two unclipped states match whatever
    // rectangle they carry.
    auto sameClip = [&](const Run& r) {
        return r.clipped == clipped_ &&
               (!clipped_ || (r.clip.x == clip_.x && r.clip.y == clip_.y && r.clip.width == clip_.width &&
                              r.clip.height == clip_.height));
    };
    if (!runs_.empty() && sameClip(runs_.back())) {
        Run& open = runs_.back();
        if (texture == kGlyphs || open.texture == texture) return;
        // A run of glyphs alone has no picture texture yet, so it adopts this one. Glyphs, picture
        // A, glyphs, picture B under one clip thus make two runs: the first three under A, then B.
        if (open.texture == kGlyphs) {
            open.texture = texture;
            return;
        }
    }
    runs_.push_back({texture, vertices_.size(), 0, clipped_, clip_});
}

}  // namespace engine::gl
