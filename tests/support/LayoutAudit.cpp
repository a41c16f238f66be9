/*
 * Turns the current UI draw list into screen-pixel boxes and compares them to find layout faults,
 * each reported as one line of text. AuditLayout first finds the last image covering the whole
 * screen, then collects the visible texts and images from there on, and finally checks each one
 * alone and against the others. The collected list keeps draw order, and the checks rely on it: a
 * later entry is painted over an earlier one.
 */
#include "support/LayoutAudit.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiDrawList.h"

namespace {

using engine::Rect;
using engine::Vector2;

// Screen pixels a box may stray before it counts: anti-aliasing and rounding, not layout.
constexpr float kSlack = 1.5f;

// All four corners are mapped because a rotation can make any of them the extreme one. The result
// is the upright box around them, so a 100x100 square turned by 45 degrees gives about 141x141.
Rect ToScreen(const Rect& r, const glm::mat3& m) {
    const Vector2 corners[4] = {r.min(), {r.xMax(), r.y}, r.max(), {r.x, r.yMax()}};
    Vector2 lo(1e30f), hi(-1e30f);
    for (Vector2 c : corners) {
        const Vector2 p = Vector2(m * glm::vec3(c, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Boxes that do not touch give a zero size instead of a negative one: spans 0 to 10 and 15 to 20
// give lo 15, hi 10 and width 0.
Rect Intersection(const Rect& a, const Rect& b) {
    const Vector2 lo = glm::max(a.min(), b.min()), hi = glm::min(a.max(), b.max());
    return {lo.x, lo.y, std::max(0.0f, hi.x - lo.x), std::max(0.0f, hi.y - lo.y)};
}
// The overlap must exceed the slack both ways, so a shared strip 1 pixel wide does not count
// however long it is.
bool Meets(const Rect& a, const Rect& b) {
    const Rect i = Intersection(a, b);
    return i.width > kSlack && i.height > kSlack;
}
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.xMax() <= outer.xMax() + kSlack && inner.yMax() <= outer.yMax() + kSlack;
}
bool Empty(const Rect& r) { return r.width <= 0 || r.height <= 0; }

std::string Box(const Rect& r) {
    char out[96];
    std::snprintf(out, sizeof out, "[%.0f,%.0f %.0fx%.0f]", r.x, r.y, r.width, r.height);
    return out;
}

std::string PathOf(const engine::GameObject& object) {
    std::string path = object.name;
    // The topmost ancestor is left out: a Swatch in View in Canvas reads "View/Swatch".
    for (engine::Transform* t = object.transform().parent(); t && t->parent(); t = t->parent())
        path = t->gameObject().name + "/" + path;
    return path;
}

// An object counts as below itself.
bool IsBelow(const engine::GameObject& object, const engine::GameObject& ancestor) {
    for (const engine::Transform* t = &object.transform(); t; t = t->parent())
        if (&t->gameObject() == &ancestor) return true;
    return false;
}

struct Widget {
    // Points into the draw list built by AuditLayout, so that list must outlive the widget and
    // stay unchanged.
    const engine::UiDraw* draw;
    // Cut to the clip rectangle if the draw has one; own is never cut, which is how a widget
    // sticking out of its list is noticed.
    Rect box;  // screen pixels: a text's ink, an image's rectangle
    Rect own;  // screen pixels: the widget's rectangle
    bool text = false, opaque = false, button = false;
    std::string name;
};

}  // namespace

bool LayoutAudit::Shows(const std::string& name) const {
    return std::find(inPlay.begin(), inPlay.end(), name) != inPlay.end();
}

LayoutAudit AuditLayout(const engine::Font& font) {
    engine::UiDrawList list;
    engine::BuildUiDrawList(list);
    engine::World& world = engine::World::Current();
    const Rect screen{0, 0, static_cast<float>(world.screenWidth()),
                      static_cast<float>(world.screenHeight())};

    // The scene behind the last full-screen cover is out of play.
    size_t first = 0;
    // Later covers overwrite earlier ones, so with covers at 0 and 7 the audit starts at 7, the
    // cover itself included; with none it starts at 0.
    for (size_t i = 0; i < list.items.size(); ++i) {
        const engine::UiDraw& d = list.items[i];
        if (dynamic_cast<const engine::Image*>(d.graphic) && d.color.a >= 0.3f &&
            Inside(screen, ToScreen(d.rect, d.toScreen)))
            first = i;
    }

    std::vector<Widget> widgets;
    for (size_t i = first; i < list.items.size(); ++i) {
        const engine::UiDraw& d = list.items[i];
        Widget w{&d, {}, ToScreen(d.rect, d.toScreen), false, false, false, PathOf(*d.object)};
        if (const auto* text = dynamic_cast<const engine::Text*>(d.graphic)) {
            const Rect ink = engine::LayOutText(*text, d.rect, font).InkBounds(font, text->bold);
            if (Empty(ink)) continue;
            w.text = true;
            w.box = ToScreen(ink, d.toScreen);
            // The clip is in screen pixels, so it is applied after the transform; a text scrolled
            // fully out of view ends up empty and is dropped.
            if (d.clipped) w.box = Intersection(w.box, d.clip);
            if (Empty(w.box)) continue;
            w.name += " \"" + text->text + "\"";
        } else if (dynamic_cast<const engine::Image*>(d.graphic)) {
            w.box = d.clipped ? Intersection(w.own, d.clip) : w.own;
            if (Empty(w.box)) continue;
            w.opaque = d.color.a >= 0.9f;
            const auto* button = d.object->GetComponent<engine::Button>();
            // A disabled or non-interactable button is treated as a plain image.
            w.button = button && button->enabled() && button->IsInteractable();
        } else {
            continue;
        }
        widgets.push_back(w);
    }

    LayoutAudit audit;
    for (const Widget& w : widgets) audit.inPlay.push_back(w.draw->object->name);
    auto fault = [&](const std::string& line) { audit.faults.push_back(line); };
    // The nearest button above a widget, if any is in play.
    auto buttonAbove = [&](const engine::GameObject& object) -> const Widget* {
        for (const engine::Transform* t = object.transform().parent(); t; t = t->parent())
            for (const Widget& w : widgets)
                if (w.button && w.draw->object == &t->gameObject()) return &w;
        return nullptr;
    };
    for (size_t i = 0; i < widgets.size(); ++i) {
        const Widget& a = widgets[i];
        // A button wholly in its list's view with a part of it cut by the view's edge.
        if (a.draw->clipped && !Inside(a.own, a.draw->clip))
            if (const Widget* button = buttonAbove(*a.draw->object);
                button && Inside(button->own, a.draw->clip))
                fault(a.name + " " + Box(a.own) + " is cut by the edge of its list " + Box(a.draw->clip));
        if (a.text) {
            const Rect& own = a.own;
            if (own.width > kSlack && own.height > kSlack && !a.draw->clipped && !Inside(a.box, own))
                fault(a.name + ": ink " + Box(a.box) + " leaves its box " + Box(own));
            if (!Inside(a.box, screen)) fault(a.name + ": ink " + Box(a.box) + " leaves the screen");
        } else if ((a.button || a.box.width * a.box.height < 0.25f * screen.width * screen.height) &&
                   !a.draw->clipped && Meets(a.box, screen) && !Inside(a.box, screen)) {
            // Plain images reach this only under a quarter of the screen, 129600 square pixels at
            // 540x960, while a button does at any size. One wholly off screen is not reported.
            fault(a.name + ": " + Box(a.box) + " is cut by the screen's edge");
        }
        // The image right under a text is what it is printed on: the text must sit wholly on it.
        if (a.text)
            for (size_t j = i; j-- > 0;) {
                const Widget& under = widgets[j];
                // A faint glow is decoration the text may cross.
                if (under.text || under.draw->color.a < 0.5f || !Meets(a.box, under.box)) continue;
                if (!Inside(a.box, under.box))
                    fault(a.name + " runs into " + under.name + " " + Box(under.box));
                // Only the nearest image that qualifies is judged, so a label on a button is not
                // compared with the panel behind the button.
                break;
            }
        // Starting at i + 1 visits each pair once, with b the one drawn later.
        for (size_t j = i + 1; j < widgets.size(); ++j) {
            const Widget& b = widgets[j];
            if (!Meets(a.box, b.box)) continue;
            const engine::GameObject& ao = *a.draw->object;
            const engine::GameObject& bo = *b.draw->object;
            if (a.text && b.text) {
                fault(a.name + " and " + b.name + " overlap at " + Box(Intersection(a.box, b.box)));
            } else if (a.text && b.opaque && !IsBelow(ao, bo)) {
                fault(a.name + " is covered by " + b.name + " " + Box(b.box));
            } else if (a.button && b.button && !IsBelow(bo, ao) && !IsBelow(ao, bo)) {
                // Nested buttons are exempt in either direction.
                fault("buttons " + a.name + " and " + b.name + " overlap at " +
                      Box(Intersection(a.box, b.box)));
            }
        }
    }
    return audit;
}
