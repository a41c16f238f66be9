/*
 * Flattens the current world's widget trees into a back-to-front list and estimates how many draw
 * calls that list costs. Each root canvas is walked depth first, a parent before its children, and
 * frame, alpha and clip are handed down by value, so what one branch changes never reaches its
 * siblings. Layout stays in canvas units until the canvas scale factor turns it into screen
 * pixels. The call count then replays the finished list and merges neighbours that can share a
 * batch.
 */
#include "engine/ui/UiDrawList.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenFade.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRegistry.h"

namespace engine {
namespace {

// The translation pivot * (1 - s) keeps the pivot in place: with pivot x = 100 and s = 0.9, x maps
// to 100 * 0.9 + 10 = 100.
glm::mat3 ScaleAbout(Vector2 pivot, float s) {
    glm::mat3 m(1.0f);
    m[0][0] = m[1][1] = s;
    m[2] = glm::vec3(pivot * (1 - s), 1);
    return m;
}

struct Clip {
    bool on = false;
    Rect rect;
};

// Takes the extremes of all four transformed corners, because under rotation any of them may be
// the outermost. A rotated mask therefore clips to its upright bounding box, not to its tilted
// outline.
Rect ScreenBox(const RectTransform::Frame& frame, const glm::mat3& toScreen) {
    const Rect& r = frame.rect;
    const Vector2 corners[4] = {r.min(), {r.xMax(), r.y}, r.max(), {r.x, r.yMax()}};
    Vector2 lo(1e30f), hi(-1e30f);
    for (Vector2 c : corners) {
        const Vector2 p = Vector2(toScreen * frame.matrix * glm::vec3(c, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Rectangles that don't overlap give a size clamped to zero rather than a negative one; Collect
// uses that to stop early.
Rect Intersect(const Rect& a, const Rect& b) {
    const Vector2 lo = glm::max(a.min(), b.min()), hi = glm::min(a.max(), b.max());
    return {lo.x, lo.y, std::max(0.0f, hi.x - lo.x), std::max(0.0f, hi.y - lo.y)};
}

void Collect(const GameObject& object, const RectTransform::Frame& parent, float alpha, bool isRoot,
             const glm::mat3& toScreen, Clip clip, UiDrawList& out) {
    if (!object.activeSelf() || object.destroyRequested()) return;
    RectTransform::Frame frame = parent;
    // A root's frame comes from its canvas, so its own RectTransform must not be applied on top.
    if (!isRoot)
        if (auto* rt = object.GetComponent<RectTransform>()) frame = rt->FrameIn(parent);
    if (auto* group = object.GetComponent<CanvasGroup>())
        alpha = group->ignoreParentGroups ? group->alpha : alpha * group->alpha;
    // Prunes the whole subtree, including descendants whose group ignores its parents.
    if (alpha <= 0.0f) return;
    Color tint = Color::White();
    if (auto* button = object.GetComponent<Button>(); button && button->enabled()) {
        // Touch feedback: a held button shrinks about its centre; a disabled one is greyed.
        if (button->pressed() && button->pressedScale != 1.0f)
            frame.matrix = frame.matrix * ScaleAbout(frame.rect.center(), button->pressedScale);
        if (!button->IsInteractable()) tint = button->disabledTint;
    }
    if (auto* graphic = object.GetComponent<Graphic>(); graphic && graphic->enabled()) {
        Color c = graphic->color;
        c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * alpha};
        if (c.a > 0.002f)
            out.items.push_back(
                {graphic, &object, frame.rect, toScreen * frame.matrix, c, clip.on, clip.rect});
    }
    // Set up after the object's own graphic was added, so a mask cuts its children but not itself.
    // Nested masks narrow the clip, and an empty one ends the branch.
    if (auto* mask = object.GetComponent<RectMask2D>(); mask && mask->enabled()) {
        const Rect box = ScreenBox(frame, toScreen);
        clip.rect = clip.on ? Intersect(clip.rect, box) : box;
        clip.on = true;
        if (clip.rect.width <= 0 || clip.rect.height <= 0) return;
    }
    for (Transform* child : object.transform().children())
        Collect(child->gameObject(), frame, alpha, false, toScreen, clip, out);
}

}  // namespace

void BuildUiDrawList(UiDrawList& out) {
    out.items.clear();
    World& world = World::Current();
    if (auto* fade = world.FindSystem<ScreenFade>()) out.fade = fade->color();
    auto* registry = world.FindSystem<UiRegistry>();
    if (!registry) return;
    for (Canvas* canvas : registry->RootCanvasesInDrawOrder()) {
        const float s = canvas->scaleFactor();
        glm::mat3 toScreen(1.0f);
        toScreen[0][0] = toScreen[1][1] = s;
        Collect(canvas->gameObject(), {canvas->rect(), glm::mat3(1.0f)}, 1.0f, true, toScreen, {}, out);
    }
}

int UiDrawList::drawCalls(bool onePictureTexture) const {
    struct Run {
        const Sprite* picture = nullptr;  // null: white
        bool anyPicture = true;           // text only so far
        bool clipped = false;
        Rect clip;
    };
    int calls = 0;
    Run open;
    // Text fits into any run with the same clip, and a text-only run accepts the first picture
    // that follows. Text, sprite A, text, sprite A make one call; a sprite B after them starts a
    // second.
    auto add = [&](bool text, const Sprite* picture, bool clipped, const Rect& clip) {
        const bool sameClip = calls > 0 && open.clipped == clipped &&
                              (!clipped || (open.clip.x == clip.x && open.clip.y == clip.y &&
                                            open.clip.width == clip.width && open.clip.height == clip.height));
        if (sameClip && (text || open.anyPicture || open.picture == picture)) {
            if (!text && open.anyPicture) open = {picture, false, clipped, clip};
            return;
        }
        ++calls;
        open = {text ? nullptr : picture, text, clipped, clip};
    };
    for (const UiDraw& d : items) {
        if (dynamic_cast<const Text*>(d.graphic)) add(true, nullptr, d.clipped, d.clip);
        else if (auto* image = dynamic_cast<const Image*>(d.graphic))
            add(false, onePictureTexture ? nullptr : image->sprite.get(), d.clipped, d.clip);
    }
    // The overlay counts as an unclipped white picture, so it can join a last run that is
    // unclipped and holds only text or white.
    if (fade.a > 0) add(false, nullptr, false, {});
    return calls;
}

}  // namespace engine

