/*
 * Draws the game's icons in code and registers them by name as sprites. A painter describes a
 * shape as a function giving a pixel's distance to its edge, negative inside, and hands it to
 * Fill, or to Cut to take the shape out again. Shapes go down in order, so a later one covers an
 * earlier one and the sequence of calls is part of the picture. Positions are mostly fractions of
 * the width and height, with y growing upwards. The table at the end ties a painter to a name and
 * size, and RegisterGameSprites passes its rows to the engine.
 */
#include "content/ui/GameSprites.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpritePainting.h"

namespace game {
namespace {

using namespace engine::paint;
using engine::Vector2;

// The shackle and its legs go first, then the body over the lower ends of the legs, and the dark
// keyhole last so that the body does not cover it.
void PaintLock(Buffer& b, int w, int h) {
    Fill(b, w, h, [=](Vector2 p) {
        // Taking abs of a circle's distance turns the disc into its rim, and the subtraction gives
        // the rim a half-width. At 96 pixels the radius is 21.12 and the half-width 5.76, so the
        // ring runs from about 15.4 to 26.9 pixels from its centre.
        const float shackle = std::abs(Circle(p, {w * 0.5f, h * 0.6f}, w * 0.22f)) - w * 0.06f;
        // A large positive distance means far outside, so nothing is drawn below 0.6 of the height
        // and only the upper half of the ring stays. The other painters clip with 1e3f in the same
        // way.
        return p.y < h * 0.6f ? 1e3f : shackle;
    });
    // The legs continue the arc downwards: 0.28 is 0.5 - 0.22, the left end of the ring, and 0.72
    // is the right end. They stop at 0.45, under the body's top edge at 0.3 + 0.24 = 0.54, so no
    // gap shows.
    Fill(b, w, h, [=](Vector2 p) {
        return Segment(p, {w * 0.28f, h * 0.45f}, {w * 0.28f, h * 0.6f}, w * 0.06f);
    });
    Fill(b, w, h, [=](Vector2 p) {
        return Segment(p, {w * 0.72f, h * 0.45f}, {w * 0.72f, h * 0.6f}, w * 0.06f);
    });
    // Box takes a centre and half sizes, so this one spans 0.14 to 0.86 of the width. The last
    // number is a corner radius in pixels and does not scale with the picture.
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
    // The shaft starts inside the ring's band, which on this side runs from 0.39 to 0.53 of the
    // width, so the two join without reaching into the hole.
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
void PaintPause(Buffer& b, int w, int h) {
    for (float x : {0.33f, 0.67f})
        Fill(b, w, h, [=](Vector2 p) { return Box(p, {w * x, h * 0.5f}, {w * 0.11f, h * 0.33f}, 6); });
}
// One distance function makes the whole gear: min joins shapes, and max with a negated distance
// takes one away.
void PaintGear(Buffer& b, int w, int h) {
    const Vector2 c{w / 2.0f, h / 2.0f};
    Fill(b, w, h, [=](Vector2 p) {
        float d = Circle(p, c, w * 0.3f);
        for (int i = 0; i < 8; ++i) {
            // An eighth of a turn in radians, so the teeth stand 45 degrees apart, the first
            // pointing right and the third straight up.
            const float angle = i * 0.785398f;
            const Vector2 out{std::cos(angle), std::sin(angle)};
            // A tooth starts at 0.28 of the width, just inside the disc's radius of 0.3, so that
            // it grows out of the disc with no seam.
            d = std::min(d, Segment(p, c + out * (w * 0.28f), c + out * (w * 0.4f), w * 0.075f));
        }
        return std::max(d, -Circle(p, c, w * 0.13f));
    });
}
// Layers from back to front: darker rim, face, engraved ring, star. Any other order would hide the
// smaller ones.
void PaintCoin(Buffer& b, int w, int h) {
    const Vector2 c{w / 2.0f, h / 2.0f};
    Fill(
        b, w, h, [=](Vector2 p) { return Circle(p, c, w / 2.0f - 1); }, 0.78f);
    // The face sits 2 pixels above the rim's centre, which leaves a thicker edge below. At 96
    // pixels the radii are 47 and 42, so the rim shows 3 pixels at the top and 7 at the bottom.
    Fill(b, w, h, [=](Vector2 p) { return Circle(p, c + Vector2(0, 2), w / 2.0f - 6); });
    Fill(
        b, w, h, [=](Vector2 p) { return std::abs(Circle(p, c + Vector2(0, 2), w * 0.3f)) - 2.5f; }, 0.8f);
    auto star = StarPoints(c + Vector2(0, 1), w * 0.18f, w * 0.08f, 5);
    Fill(
        b, w, h, [star](Vector2 p) { return Polygon(p, star); }, 0.82f);
}
void PaintHeart(Buffer& b, int w, int h) {
    Fill(b, w, h, [=](Vector2 p) {
        // The two lobes overlap in the middle, the left reaching 0.54 of the width and the right
        // starting at 0.46. The triangle below them starts at about their centre height and closes
        // the heart to a point.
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
    // The lid begins at 0.55 of the height, below the body's top at 0.59, so it overlaps the body.
    // The band and the clasp then go over both.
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
    // The tip's radius of 0.17 is enough to reach the rounded end of the handle; a smaller one
    // could leave the two apart.
    Fill(b, w, h, [=](Vector2 p) { return Circle(p, {w * 0.3f, h * 0.3f}, w * 0.17f); });
}
void PaintEraser(Buffer& b, int w, int h) {
    std::vector<Vector2> v{
        {w * 0.15f, h * 0.45f}, {w * 0.5f, h * 0.85f}, {w * 0.85f, h * 0.55f}, {w * 0.5f, h * 0.15f}};
    // Subtracting from a distance grows the shape by that many pixels and rounds its corners, here
    // by 3.
    Fill(b, w, h, [v](Vector2 p) { return Polygon(p, v) - 3; });
    // The darker half shares the lower left edge of the eraser, and its other two corners lie
    // about midway along the long sides. It is grown by the same 3 pixels so that the outer edges
    // match.
    std::vector<Vector2> tip{
        {w * 0.15f, h * 0.45f}, {w * 0.32f, h * 0.65f}, {w * 0.67f, h * 0.35f}, {w * 0.5f, h * 0.15f}};
    Fill(
        b, w, h, [tip](Vector2 p) { return Polygon(p, tip) - 3; }, 0.6f);
}
void PaintGift(Buffer& b, int w, int h) {
    Fill(b, w, h, [=](Vector2 p) { return Box(p, {w * 0.5f, h * 0.36f}, {w * 0.36f, h * 0.26f}, 6); });
    Fill(b, w, h, [=](Vector2 p) { return Box(p, {w * 0.5f, h * 0.66f}, {w * 0.42f, h * 0.08f}, 6); });
    // The ribbon runs from 0.09 to 0.81 of the height, over body and lid, and ends where the two
    // loops of the bow begin.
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
    // The lens's point lies at 0.7 of the width, inside the body's right edge at 0.72, so the two
    // stay joined.
    std::vector<Vector2> v{{w * 0.7f, h * 0.5f}, {w * 0.95f, h * 0.72f}, {w * 0.95f, h * 0.28f}};
    Fill(b, w, h, [v](Vector2 p) { return Polygon(p, v) - 2; });
}
void PaintSword(Buffer& b, int w, int h) {
    Fill(b, w, h, [=](Vector2 p) {
        return Segment(p, {w * 0.25f, h * 0.25f}, {w * 0.85f, h * 0.85f}, w * 0.06f);
    });
    // The guard crosses the blade at a right angle near its lower end, and is painted after it to
    // lie on top.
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
// Weapon icons, a weapon to a picture, pointing up and right like the sword. Positions are fractions of
// the picture; the darker parts are handles.
struct At {
    int w, h;
    Vector2 operator()(float x, float y) const { return {w * x, h * y}; }
};
// The ends are fractions of the picture and the thickness a fraction of its width. Call it before
// the part that should cover its end, as the axe and hammer do.
void Handle(Buffer& b, At at, Vector2 from, Vector2 to, float thickness) {
    Fill(b, at.w, at.h, [=](Vector2 p) { return Segment(p, at(from.x, from.y), at(to.x, to.y), at.w * thickness); },
         0.6f);
}
void PaintAxe(Buffer& b, int w, int h) {
    const At at{w, h};
    Handle(b, at, {0.25f, 0.1f}, {0.6f, 0.9f}, 0.05f);
    const std::vector<Vector2> blade{at(0.52f, 0.74f), at(0.9f, 0.92f), at(0.95f, 0.5f), at(0.62f, 0.56f)};
    Fill(b, w, h, [blade](Vector2 p) { return Polygon(p, blade) - 3; });
}
void PaintHammer(Buffer& b, int w, int h) {
    const At at{w, h};
    Handle(b, at, {0.5f, 0.08f}, {0.5f, 0.68f}, 0.06f);
    // The head spans 0.62 to 0.9 of the height and so hides the handle's end at 0.68.
    Fill(b, w, h, [=](Vector2 p) { return Box(p, at(0.5f, 0.76f), at(0.34f, 0.14f), 6); });
}
void PaintBow(Buffer& b, int w, int h) {
    const At at{w, h};
    Fill(b, w, h, [=](Vector2 p) {
        const float arc = std::abs(Circle(p, at(0.2f, 0.5f), w * 0.42f)) - w * 0.05f;
        // Keeps only the right part of the circle as the bow's limb.
        return p.x < w * 0.36f ? 1e3f : arc;
    });
    // The string ends where the circle crosses this x: 0.38 lies 0.18 from the centre, and the
    // root of 0.42² - 0.18² is about 0.38, giving heights 0.12 and 0.88. Move the arc and these
    // must move too.
    Handle(b, at, {0.38f, 0.12f}, {0.38f, 0.88f}, 0.015f);
    Fill(b, w, h, [=](Vector2 p) { return Segment(p, at(0.18f, 0.5f), at(0.8f, 0.5f), w * 0.025f); });
    const std::vector<Vector2> head{at(0.95f, 0.5f), at(0.78f, 0.6f), at(0.78f, 0.4f)};
    Fill(b, w, h, [head](Vector2 p) { return Polygon(p, head); });
}
void PaintSpear(Buffer& b, int w, int h) {
    const At at{w, h};
    Handle(b, at, {0.1f, 0.1f}, {0.72f, 0.72f}, 0.04f);
    const std::vector<Vector2> head{at(0.94f, 0.94f), at(0.62f, 0.8f), at(0.8f, 0.62f)};
    Fill(b, w, h, [head](Vector2 p) { return Polygon(p, head) - 2; });
}
void PaintPistol(Buffer& b, int w, int h) {
    const At at{w, h};
    Fill(b, w, h, [=](Vector2 p) { return Box(p, at(0.55f, 0.64f), at(0.36f, 0.11f), 5); });
    const std::vector<Vector2> grip{at(0.22f, 0.6f), at(0.46f, 0.6f), at(0.4f, 0.16f), at(0.16f, 0.2f)};
    Fill(b, w, h, [grip](Vector2 p) { return Polygon(p, grip) - 3; }, 0.6f);
}
void PaintTrident(Buffer& b, int w, int h) {
    const At at{w, h};
    Handle(b, at, {0.5f, 0.06f}, {0.5f, 0.62f}, 0.045f);
    Fill(b, w, h, [=](Vector2 p) {
        float d = Segment(p, at(0.24f, 0.62f), at(0.76f, 0.62f), w * 0.045f);
        // The middle prong is taller than the outer two. The exact comparison works because x
        // comes from the same literal 0.5f.
        for (const float x : {0.24f, 0.5f, 0.76f})
            d = std::min(d, Segment(p, at(x, 0.62f), at(x, x == 0.5f ? 0.95f : 0.88f), w * 0.045f));
        return d;
    });
}
void PaintBomb(Buffer& b, int w, int h) {
    const At at{w, h};
    Fill(b, w, h, [=](Vector2 p) { return Circle(p, at(0.44f, 0.42f), w * 0.33f); });
    // The fuse starts on the ball's edge: 0.2 across and 0.26 up from its centre is about 0.33,
    // the ball's radius.
    Handle(b, at, {0.64f, 0.68f}, {0.76f, 0.84f}, 0.04f);
    Fill(b, w, h, [=](Vector2 p) { return Circle(p, at(0.8f, 0.88f), w * 0.07f); }, 0.85f);
}
void PaintBlaster(Buffer& b, int w, int h) {
    const At at{w, h};
    Fill(b, w, h, [=](Vector2 p) { return Box(p, at(0.5f, 0.62f), at(0.34f, 0.15f), 10); });
    Fill(b, w, h, [=](Vector2 p) { return Box(p, at(0.88f, 0.62f), at(0.07f, 0.07f), 3); });
    const std::vector<Vector2> grip{at(0.28f, 0.5f), at(0.5f, 0.5f), at(0.44f, 0.14f), at(0.22f, 0.18f)};
    Fill(b, w, h, [grip](Vector2 p) { return Polygon(p, grip) - 3; }, 0.6f);
}
void PaintShuriken(Buffer& b, int w, int h) {
    const Vector2 c{w * 0.5f, h * 0.5f};
    const std::vector<Vector2> star = StarPoints(c, w * 0.46f, w * 0.14f, 4);
    Fill(b, w, h, [star](Vector2 p) { return Polygon(p, star) - 2; });
    // The hole has to come after the star, since a Fill made later would paint it over.
    Cut(b, w, h, [=](Vector2 p) { return Circle(p, c, w * 0.07f); });
}
void PaintLaser(Buffer& b, int w, int h) {
    const At at{w, h};
    Fill(b, w, h, [=](Vector2 p) { return Box(p, at(0.36f, 0.5f), at(0.26f, 0.13f), 8); });
    // The beam starts exactly at the body's right edge, 0.36 + 0.26 = 0.62.
    Fill(b, w, h, [=](Vector2 p) { return Segment(p, at(0.62f, 0.5f), at(0.96f, 0.5f), w * 0.03f); }, 0.85f);
    Handle(b, at, {0.3f, 0.38f}, {0.24f, 0.14f}, 0.06f);
}
void PaintBazooka(Buffer& b, int w, int h) {
    const At at{w, h};
    Fill(b, w, h, [=](Vector2 p) { return Segment(p, at(0.1f, 0.36f), at(0.9f, 0.68f), w * 0.11f); });
    Handle(b, at, {0.42f, 0.42f}, {0.38f, 0.18f}, 0.05f);
}
void PaintSkull(Buffer& b, int w, int h) {
    Fill(b, w, h, [=](Vector2 p) { return Circle(p, {w * 0.5f, h * 0.58f}, w * 0.34f); });
    Fill(b, w, h, [=](Vector2 p) { return Box(p, {w * 0.5f, h * 0.26f}, {w * 0.18f, h * 0.12f}, 6); });
    // The eyes are cut once both head and jaw are down.
    Cut(b, w, h, [=](Vector2 p) { return Circle(p, {w * 0.37f, h * 0.56f}, w * 0.09f); });
    Cut(b, w, h, [=](Vector2 p) { return Circle(p, {w * 0.63f, h * 0.56f}, w * 0.09f); });
}
// A client of the offer panel: a smiling face, told apart by what it wears.
void PaintFace(Buffer& b, int w, int h) {
    Fill(b, w, h, [=](Vector2 p) { return Circle(p, {w * 0.5f, h * 0.42f}, w * 0.3f); });
    Cut(b, w, h, [=](Vector2 p) { return Circle(p, {w * 0.39f, h * 0.48f}, w * 0.05f); });
    Cut(b, w, h, [=](Vector2 p) { return Circle(p, {w * 0.61f, h * 0.48f}, w * 0.05f); });
    Cut(b, w, h, [=](Vector2 p) {
        const float arc = std::abs(Circle(p, {w * 0.5f, h * 0.4f}, w * 0.15f)) - w * 0.025f;
        // In a Cut the large distance means that nothing is removed here, so only the bottom of
        // the ring is cut out, as a smile.
        return p.y > h * 0.36f ? 1e3f : arc;
    });
}
void PaintClientHat(Buffer& b, int w, int h) {
    // The face goes first in each client, so that what it wears covers the top of the head, which
    // reaches 0.72 of the height.
    PaintFace(b, w, h);
    Fill(b, w, h, [=](Vector2 p) { return Box(p, {w * 0.5f, h * 0.73f}, {w * 0.34f, h * 0.04f}, 3); });
    Fill(b, w, h, [=](Vector2 p) { return Box(p, {w * 0.5f, h * 0.85f}, {w * 0.19f, h * 0.12f}, 3); });
}
void PaintClientCap(Buffer& b, int w, int h) {
    PaintFace(b, w, h);
    Fill(b, w, h, [=](Vector2 p) {
        // Keeps the dome of the cap above the brow; the peak below covers its flat edge and sticks
        // out to the right.
        return p.y < h * 0.66f ? 1e3f : Circle(p, {w * 0.5f, h * 0.64f}, w * 0.28f);
    });
    Fill(b, w, h, [=](Vector2 p) { return Box(p, {w * 0.7f, h * 0.67f}, {w * 0.24f, h * 0.035f}, 3); });
}
void PaintClientBuns(Buffer& b, int w, int h) {
    PaintFace(b, w, h);
    for (float x : {0.22f, 0.78f})
        Fill(b, w, h, [=](Vector2 p) { return Circle(p, {w * x, h * 0.7f}, w * 0.13f); });
}
// The frame of a window onto the 3D world: square outside, to cover the corners of the view it frames,
// with a rounded hole through which the view shows.
void PaintFrame(Buffer& b, int w, int h) {
    Fill(b, w, h, [=](Vector2 p) {
        const Vector2 c{w / 2.0f, h / 2.0f};
        // The outer box fills the whole picture and the inner one is taken out of it, leaving a
        // border 12 pixels wide with a hole rounded by 22.
        return std::max(Box(p, c, {w / 2.0f, h / 2.0f}), -Box(p, c, {w / 2.0f - 12, h / 2.0f - 12}, 22));
    });
}
void PaintBodyOutline(Buffer& b, int w, int h) {
    // Dotted outline of a standing figure: the guide in the draw panel.
    auto outline = [=](Vector2 p) {
        // Thin lines only: the head is a bare rim and the limbs have no thickness, until the Fill
        // below gives them all their width.
        float d = std::abs(Circle(p, {w * 0.5f, h * 0.82f}, w * 0.12f));
        d = std::min(d, Segment(p, {w * 0.5f, h * 0.7f}, {w * 0.5f, h * 0.4f}, 0));
        d = std::min(d, Segment(p, {w * 0.5f, h * 0.63f}, {w * 0.18f, h * 0.45f}, 0));
        d = std::min(d, Segment(p, {w * 0.5f, h * 0.63f}, {w * 0.82f, h * 0.45f}, 0));
        d = std::min(d, Segment(p, {w * 0.5f, h * 0.4f}, {w * 0.3f, h * 0.06f}, 0));
        d = std::min(d, Segment(p, {w * 0.5f, h * 0.4f}, {w * 0.7f, h * 0.06f}, 0));
        return d;
    };
    Fill(b, w, h, [=](Vector2 p) {
        // Cuts the lines into dashes with diagonal stripes: 8 units drawn, then 6 left out, which
        // is a period of 20 pixels along x or y. At (0, 0) the remainder is 6, so it is drawn; at
        // (10, 0) it is 13, a gap. Adding 1000 keeps the sum positive, as fmod takes the sign of
        // its first argument.
        const float dash = std::fmod(p.x * 0.7f + p.y * 0.7f + 1000.0f, 14.0f) < 8.0f ? 0.0f : 1e3f;
        // Half a line's width, so strokes are 5 pixels wide; in a gap the added 1e3f puts the
        // pixel outside.
        return outline(p) - 2.5f + dash;
    });
}

struct GameSprite {
    const char* name;
    // Circles and strokes scale with the width alone while positions use both sides, so changing a
    // picture's proportions can pull its joined parts apart.
    int width, height;  // pixels
    engine::Sprite::Painter painter;
    // Only the frame sets this. Its rounded corners end 12 + 22 = 34 pixels from the edge, within
    // the border of 40; keep it so if either changes.
    engine::Vector4 border;
};

// A new picture needs a painter above and a row here; its name must not be in use for another
// picture.
const GameSprite kGameSprites[] = {
    {"Lock", 96, 96, PaintLock, {}},
    {"Key", 128, 128, PaintKey, {}},
    {"Coin", 96, 96, PaintCoin, {}},
    {"Heart", 96, 96, PaintHeart, {}},
    {"Chest", 128, 128, PaintChest, {}},
    {"Hand", 96, 96, PaintHand, {}},
    {"Pause", 96, 96, PaintPause, {}},
    {"Gear", 96, 96, PaintGear, {}},
    {"Brush", 96, 96, PaintBrush, {}},
    {"Eraser", 96, 96, PaintEraser, {}},
    {"Gift", 96, 96, PaintGift, {}},
    {"Video", 96, 96, PaintVideo, {}},
    {"Sword", 96, 96, PaintSword, {}},
    {"Axe", 96, 96, PaintAxe, {}},
    {"Hammer", 96, 96, PaintHammer, {}},
    {"Bow", 96, 96, PaintBow, {}},
    {"Spear", 96, 96, PaintSpear, {}},
    {"Pistol", 96, 96, PaintPistol, {}},
    {"Trident", 96, 96, PaintTrident, {}},
    {"Bomb", 96, 96, PaintBomb, {}},
    {"Blaster", 96, 96, PaintBlaster, {}},
    {"Shuriken", 96, 96, PaintShuriken, {}},
    {"Laser", 96, 96, PaintLaser, {}},
    {"Bazooka", 96, 96, PaintBazooka, {}},
    {"Skull", 96, 96, PaintSkull, {}},
    {"Client Hat", 128, 128, PaintClientHat, {}},
    {"Client Cap", 128, 128, PaintClientCap, {}},
    {"Client Buns", 128, 128, PaintClientBuns, {}},
    {"BodyOutline", 256, 384, PaintBodyOutline, {}},
    {"Frame", 96, 96, PaintFrame, {40, 40, 40, 40}},
};

}  // namespace

// A name that is refused is logged, and the loop goes on to register the rest.
void RegisterGameSprites() {
    for (const GameSprite& s : kGameSprites)
        if (!engine::Sprite::Register(s.name, s.width, s.height, s.painter, s.border))
            engine::Log::Error(std::string("Sprite '") + s.name + "' is taken by another picture");
}

}  // namespace game
