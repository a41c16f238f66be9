#include "engine/ui/Sprite.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace engine {
namespace {

using Buffer = std::vector<uint8_t>;
using Sdf = std::function<float(Vector2)>;  // signed distance in pixels, negative inside

// Paints `gray` over the buffer where the shape is, with one pixel of anti-aliasing.
void Fill(Buffer& rgba, int w, int h, const Sdf& sdf, float gray = 1.0f, float alpha = 1.0f) {
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float coverage = std::clamp(0.5f - sdf({x + 0.5f, y + 0.5f}), 0.0f, 1.0f) * alpha;
            if (coverage <= 0) continue;
            uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            const float a0 = p[3] / 255.0f;
            const float a = coverage + a0 * (1 - coverage);
            const float c0 = p[0] / 255.0f;
            const float c = a > 0 ? (gray * coverage + c0 * a0 * (1 - coverage)) / a : 0;
            p[0] = p[1] = p[2] = static_cast<uint8_t>(std::lround(c * 255));
            p[3] = static_cast<uint8_t>(std::lround(a * 255));
        }
    }
}

// Cuts the shape out of what is painted (alpha drops where the shape is).
void Cut(Buffer& rgba, int w, int h, const Sdf& sdf) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float coverage = std::clamp(0.5f - sdf({x + 0.5f, y + 0.5f}), 0.0f, 1.0f);
            uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            p[3] = static_cast<uint8_t>(std::lround(p[3] * (1 - coverage)));
        }
}

float Circle(Vector2 p, Vector2 c, float r) { return glm::length(p - c) - r; }
float Box(Vector2 p, Vector2 c, Vector2 half, float radius = 0) {
    const Vector2 q = glm::abs(p - c) - half + Vector2(radius);
    return glm::length(glm::max(q, Vector2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}
float Segment(Vector2 p, Vector2 a, Vector2 b, float r) {
    const Vector2 pa = p - a, ba = b - a;
    const float t = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-6f), 0.0f, 1.0f);
    return glm::length(pa - ba * t) - r;
}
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

// Painters: pixel rows run bottom to top (y up), like the canvas.
void PaintSquare(Buffer& b, int w, int h) {
    Fill(b, w, h, [](Vector2) { return -10.0f; });
}
void PaintCircle(Buffer& b, int w, int h) {
    Fill(b, w, h, [=](Vector2 p) { return Circle(p, {w / 2.0f, h / 2.0f}, w / 2.0f - 1); });
}
void PaintDot(Buffer& b, int w, int h) { PaintCircle(b, w, h); }
void PaintRoundedRect(Buffer& b, int w, int h) {
    Fill(b, w, h, [=](Vector2 p) { return Box(p, {w / 2.0f, h / 2.0f}, {w / 2.0f - 1, h / 2.0f - 1}, 30); });
}
void PaintPill(Buffer& b, int w, int h) {
    Fill(b, w, h, [=](Vector2 p) {
        return Box(p, {w / 2.0f, h / 2.0f}, {w / 2.0f - 1, h / 2.0f - 1}, h / 2.0f - 1);
    });
}
void PaintRing(Buffer& b, int w, int h) {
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
    std::vector<Vector2> v{{w * 0.1f, h * 0.38f}, {w * 0.55f, h * 0.38f}, {w * 0.55f, h * 0.15f},
                           {w * 0.92f, h * 0.5f}, {w * 0.55f, h * 0.85f}, {w * 0.55f, h * 0.62f},
                           {w * 0.1f, h * 0.62f}};
    Fill(b, w, h, [v](Vector2 p) { return Polygon(p, v) - 2; });
}
void PaintCheck(Buffer& b, int w, int h) {
    Fill(b, w, h, [=](Vector2 p) {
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
void PaintLock(Buffer& b, int w, int h) {
    Fill(b, w, h, [=](Vector2 p) {
        const float shackle = std::abs(Circle(p, {w * 0.5f, h * 0.6f}, w * 0.22f)) - w * 0.06f;
        return p.y < h * 0.6f ? 1e3f : shackle;
    });
    Fill(b, w, h, [=](Vector2 p) {
        return Segment(p, {w * 0.28f, h * 0.45f}, {w * 0.28f, h * 0.6f}, w * 0.06f);
    });
    Fill(b, w, h, [=](Vector2 p) {
        return Segment(p, {w * 0.72f, h * 0.45f}, {w * 0.72f, h * 0.6f}, w * 0.06f);
    });
    Fill(b, w, h, [=](Vector2 p) { return Box(p, {w * 0.5f, h * 0.3f}, {w * 0.36f, h * 0.24f}, 8); });
    Fill(
        b, w, h,
        [=](Vector2 p) {
            return Circle(p, {w * 0.5f, h * 0.32f}, w * 0.07f);
        },
        0.35f);
}
void PaintKey(Buffer& b, int w, int h) {
    Fill(b, w, h, [=](Vector2 p) {
        return std::abs(Circle(p, {w * 0.3f, h * 0.5f}, w * 0.16f)) - w * 0.07f;
    });
    Fill(b, w, h, [=](Vector2 p) {
        return Segment(p, {w * 0.45f, h * 0.5f}, {w * 0.9f, h * 0.5f}, w * 0.06f);
    });
    Fill(b, w, h, [=](Vector2 p) {
        return Segment(p, {w * 0.78f, h * 0.5f}, {w * 0.78f, h * 0.33f}, w * 0.055f);
    });
    Fill(b, w, h, [=](Vector2 p) {
        return Segment(p, {w * 0.64f, h * 0.5f}, {w * 0.64f, h * 0.36f}, w * 0.055f);
    });
}
void PaintCoin(Buffer& b, int w, int h) {
    const Vector2 c{w / 2.0f, h / 2.0f};
    Fill(
        b, w, h, [=](Vector2 p) { return Circle(p, c, w / 2.0f - 1); }, 0.78f);
    Fill(b, w, h, [=](Vector2 p) { return Circle(p, c + Vector2(0, 2), w / 2.0f - 6); });
    Fill(
        b, w, h, [=](Vector2 p) { return std::abs(Circle(p, c + Vector2(0, 2), w * 0.3f)) - 2.5f; }, 0.8f);
    auto star = StarPoints(c + Vector2(0, 1), w * 0.18f, w * 0.08f, 5);
    Fill(
        b, w, h, [star](Vector2 p) { return Polygon(p, star); }, 0.82f);
}
void PaintHeart(Buffer& b, int w, int h) {
    Fill(b, w, h, [=](Vector2 p) {
        const float l = Circle(p, {w * 0.32f, h * 0.62f}, w * 0.22f),
                    r = Circle(p, {w * 0.68f, h * 0.62f}, w * 0.22f);
        std::vector<Vector2> v{{w * 0.12f, h * 0.58f}, {w * 0.5f, h * 0.1f}, {w * 0.88f, h * 0.58f}};
        return std::min({l, r, Polygon(p, v)});
    });
}
void PaintChest(Buffer& b, int w, int h) {
    Fill(
        b, w, h,
        [=](Vector2 p) {
            return Box(p, {w * 0.5f, h * 0.35f}, {w * 0.42f, h * 0.24f}, 6);
        },
        0.7f);
    Fill(
        b, w, h,
        [=](Vector2 p) {
            return Box(p, {w * 0.5f, h * 0.68f}, {w * 0.42f, h * 0.13f}, 10);
        },
        0.85f);
    Fill(
        b, w, h,
        [=](Vector2 p) {
            return Box(p, {w * 0.5f, h * 0.5f}, {w * 0.44f, h * 0.035f});
        },
        1.0f);
    Fill(
        b, w, h,
        [=](Vector2 p) {
            return Box(p, {w * 0.5f, h * 0.48f}, {w * 0.07f, h * 0.09f}, 3);
        },
        1.0f);
}
void PaintGradient(Buffer& b, int w, int h) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &b[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(255 * (y + 0.5f) / h);
        }
}
void PaintHand(Buffer& b, int w, int h) {
    // A pointing finger (tutorial hint): palm, index finger up, thumb.
    Fill(b, w, h, [=](Vector2 p) { return Box(p, {w * 0.52f, h * 0.3f}, {w * 0.22f, h * 0.2f}, 14); });
    Fill(b, w, h, [=](Vector2 p) {
        return Segment(p, {w * 0.42f, h * 0.45f}, {w * 0.42f, h * 0.88f}, w * 0.08f);
    });
    Fill(b, w, h, [=](Vector2 p) {
        return Segment(p, {w * 0.32f, h * 0.3f}, {w * 0.18f, h * 0.45f}, w * 0.07f);
    });
}
void PaintBrush(Buffer& b, int w, int h) {
    Fill(b, w, h, [=](Vector2 p) {
        return Segment(p, {w * 0.8f, h * 0.8f}, {w * 0.45f, h * 0.45f}, w * 0.06f);
    });
    Fill(b, w, h, [=](Vector2 p) { return Circle(p, {w * 0.3f, h * 0.3f}, w * 0.17f); });
}
void PaintEraser(Buffer& b, int w, int h) {
    std::vector<Vector2> v{
        {w * 0.15f, h * 0.45f}, {w * 0.5f, h * 0.85f}, {w * 0.85f, h * 0.55f}, {w * 0.5f, h * 0.15f}};
    Fill(b, w, h, [v](Vector2 p) { return Polygon(p, v) - 3; });
    std::vector<Vector2> tip{
        {w * 0.15f, h * 0.45f}, {w * 0.32f, h * 0.65f}, {w * 0.67f, h * 0.35f}, {w * 0.5f, h * 0.15f}};
    Fill(
        b, w, h, [tip](Vector2 p) { return Polygon(p, tip) - 3; }, 0.6f);
}
void PaintGift(Buffer& b, int w, int h) {
    Fill(b, w, h, [=](Vector2 p) { return Box(p, {w * 0.5f, h * 0.36f}, {w * 0.36f, h * 0.26f}, 6); });
    Fill(b, w, h, [=](Vector2 p) { return Box(p, {w * 0.5f, h * 0.66f}, {w * 0.42f, h * 0.08f}, 6); });
    Fill(
        b, w, h,
        [=](Vector2 p) {
            return Box(p, {w * 0.5f, h * 0.45f}, {w * 0.06f, h * 0.36f});
        },
        0.6f);
    Fill(b, w, h, [=](Vector2 p) { return std::abs(Circle(p, {w * 0.38f, h * 0.82f}, w * 0.1f)) - 4; });
    Fill(b, w, h, [=](Vector2 p) { return std::abs(Circle(p, {w * 0.62f, h * 0.82f}, w * 0.1f)) - 4; });
}
void PaintVideo(Buffer& b, int w, int h) {
    Fill(b, w, h, [=](Vector2 p) { return Box(p, {w * 0.42f, h * 0.5f}, {w * 0.3f, h * 0.24f}, 10); });
    std::vector<Vector2> v{{w * 0.7f, h * 0.5f}, {w * 0.95f, h * 0.72f}, {w * 0.95f, h * 0.28f}};
    Fill(b, w, h, [v](Vector2 p) { return Polygon(p, v) - 2; });
}
void PaintSword(Buffer& b, int w, int h) {
    Fill(b, w, h, [=](Vector2 p) {
        return Segment(p, {w * 0.25f, h * 0.25f}, {w * 0.85f, h * 0.85f}, w * 0.06f);
    });
    Fill(
        b, w, h,
        [=](Vector2 p) {
            return Segment(p, {w * 0.15f, h * 0.4f}, {w * 0.4f, h * 0.15f}, w * 0.05f);
        },
        0.6f);
    Fill(
        b, w, h,
        [=](Vector2 p) {
            return Segment(p, {w * 0.12f, h * 0.12f}, {w * 0.25f, h * 0.25f}, w * 0.06f);
        },
        0.6f);
}
void PaintSkull(Buffer& b, int w, int h) {
    Fill(b, w, h, [=](Vector2 p) { return Circle(p, {w * 0.5f, h * 0.58f}, w * 0.34f); });
    Fill(b, w, h, [=](Vector2 p) { return Box(p, {w * 0.5f, h * 0.26f}, {w * 0.18f, h * 0.12f}, 6); });
    Cut(b, w, h, [=](Vector2 p) { return Circle(p, {w * 0.37f, h * 0.56f}, w * 0.09f); });
    Cut(b, w, h, [=](Vector2 p) { return Circle(p, {w * 0.63f, h * 0.56f}, w * 0.09f); });
}
void PaintBodyOutline(Buffer& b, int w, int h) {
    // Dotted outline of a standing figure: the guide in the draw panel.
    auto outline = [=](Vector2 p) {
        float d = std::abs(Circle(p, {w * 0.5f, h * 0.82f}, w * 0.12f));
        d = std::min(d, Segment(p, {w * 0.5f, h * 0.7f}, {w * 0.5f, h * 0.4f}, 0));
        d = std::min(d, Segment(p, {w * 0.5f, h * 0.63f}, {w * 0.18f, h * 0.45f}, 0));
        d = std::min(d, Segment(p, {w * 0.5f, h * 0.63f}, {w * 0.82f, h * 0.45f}, 0));
        d = std::min(d, Segment(p, {w * 0.5f, h * 0.4f}, {w * 0.3f, h * 0.06f}, 0));
        d = std::min(d, Segment(p, {w * 0.5f, h * 0.4f}, {w * 0.7f, h * 0.06f}, 0));
        return d;
    };
    Fill(b, w, h, [=](Vector2 p) {
        const float dash = std::fmod(p.x * 0.7f + p.y * 0.7f + 1000.0f, 14.0f) < 8.0f ? 0.0f : 1e3f;
        return outline(p) - 2.5f + dash;
    });
}
void PaintDottedLine(Buffer& b, int w, int h) {
    Fill(b, w, h, [=](Vector2 p) {
        const float cx = (std::floor(p.x / 16.0f) + 0.5f) * 16.0f;
        return Circle(p, {cx, h / 2.0f}, 4.0f);
    });
}
void PaintStraightLine(Buffer& b, int w, int h) {
    Fill(b, w, h, [=](Vector2 p) { return Box(p, {w / 2.0f, h / 2.0f}, {w / 2.0f - 2, 4.0f}, 4.0f); });
}

struct BuiltIn {
    const char* name;
    int w, h;
    Sprite::Painter painter;
    Vector4 border;
};
const BuiltIn kBuiltIns[] = {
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
    {"Lock", 96, 96, PaintLock, {}},
    {"Key", 128, 128, PaintKey, {}},
    {"Coin", 96, 96, PaintCoin, {}},
    {"Heart", 96, 96, PaintHeart, {}},
    {"Chest", 128, 128, PaintChest, {}},
    {"Gradient", 4, 64, PaintGradient, {}},
    {"Hand", 96, 96, PaintHand, {}},
    {"Brush", 96, 96, PaintBrush, {}},
    {"Eraser", 96, 96, PaintEraser, {}},
    {"Gift", 96, 96, PaintGift, {}},
    {"Video", 96, 96, PaintVideo, {}},
    {"Sword", 96, 96, PaintSword, {}},
    {"Skull", 96, 96, PaintSkull, {}},
    {"BodyOutline", 256, 384, PaintBodyOutline, {}},
    {"DottedLine", 128, 16, PaintDottedLine, {}},
    {"StraightLine", 128, 16, PaintStraightLine, {}},
};

uint64_t NextSpriteId() {
    static uint64_t next = 1;
    return next++;
}

}  // namespace

Sprite::Sprite(std::string name, int width, int height, Painter painter, Vector4 border)
    : name(std::move(name)),
      width(width),
      height(height),
      border(border),
      painter_(painter),
      id_(NextSpriteId()) {}

const std::vector<uint8_t>& Sprite::pixels() const {
    if (pixels_.empty() && width > 0 && height > 0) {
        pixels_.assign(static_cast<size_t>(width) * height * 4, 0);
        if (painter_) painter_(pixels_, width, height);
    }
    return pixels_;
}

SpritePtr Sprite::Get(std::string_view name) {
    static std::map<std::string, SpritePtr, std::less<>> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    for (const BuiltIn& b : kBuiltIns) {
        if (name == b.name) {
            auto sprite = std::make_shared<Sprite>(b.name, b.w, b.h, b.painter, b.border);
            cache.emplace(b.name, sprite);
            return sprite;
        }
    }
    return nullptr;
}

std::vector<std::string> Sprite::BuiltInNames() {
    std::vector<std::string> names;
    for (const BuiltIn& b : kBuiltIns) names.emplace_back(b.name);
    return names;
}

}  // namespace engine
