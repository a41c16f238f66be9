/*
 * Runs the layout audit on small scenes, each built once with a fault and once laid out well by
 * the same callback. Every run gets its own world, and one frame passes before the audit. The
 * faulty build must produce a line containing the expected fragment, and the mended one must
 * produce no faults at all.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/LayoutAudit.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

const engine::Font& font() {
    static const engine::Font shared;
    return shared;
}

// With best fit and wrapping off, the words keep size 60 on one line, so a long text spills out of
// its box instead of adapting to it.
engine::Text& Word(GameObject& parent, const char* name, const char* words, Vector2 at, Vector2 box) {
    engine::Text& text = widgets::Label(parent, name, words, 60, Color::White(), {0.5f, 0.5f}, at, box);
    text.bestFit = false;
    text.wrap = false;
    return text;
}

// Each fault the audit looks for, built small, and the same widgets laid out well.
TEST(LayoutAudit, FindsEachKindOfFaultAndPassesTheMendedLayout) {
    struct Case {
        const char* name;
        std::function<void(GameObject& canvas, bool faulty)> build;
        const char* fault;  // a part of the line it reports
    };
    const Case cases[] = {
        {"two labels",
         [](GameObject& c, bool faulty) {
             Word(c, "First", "HELLO", {0, 0}, {400, 100});
             // Moved 200 along y, a box 100 high clears the first by 100; moved by only 20, the
             // two rows collide.
             Word(c, "Second", "WORLD", {faulty ? 120.0f : 0.0f, faulty ? 20.0f : -200.0f}, {400, 100});
         },
         "overlap"},
        {"a label too long for its box",
         [](GameObject& c, bool faulty) {
             Word(c, "Caption", faulty ? "A VERY LONG CAPTION" : "SHORT", {0, 0}, {300, 100});
         },
         "leaves its box"},
        {"an icon over a label",
         [](GameObject& c, bool faulty) {
             engine::Button& button = widgets::Button(c, "Go", "WATCH", Color(0, 0.6f, 0, 1), {0.5f, 0.5f},
                                                      {0, 0}, {500, 150}, 60);
             // The icon must not be an ancestor of the label, as the audit exempts a text below
             // its cover; here it is a child of the button.
             if (faulty)
                 widgets::Image(button.gameObject(), "Icon", "Square", Color::White(), {0.5f, 0.5f}, {-40, 0},
                                {100, 100});
             else
                 widgets::LeftIcon(button, "Icon", "Square", 60, 90);
         },
         "is covered by"},
        {"a button off the screen's edge",
         [](GameObject& c, bool faulty) {
             // The shift of 60 is less than the width of 200, so part of the button stays in view;
             // the audit skips one wholly off screen.
             widgets::Button(c, "Side", "", Color(0, 0, 1, 1), {1, 0.5f}, {faulty ? 60.0f : -60.0f, 0},
                             {200, 100});
         },
         "cut by the screen's edge"},
        {"a badge past its list's view",
         [](GameObject& c, bool faulty) {
             engine::RectTransform& view = widgets::Rect(c, "View", {0.5f, 0.5f}, {0, 0}, {200, 400});
             view.gameObject().AddComponent<engine::RectMask2D>();
             engine::Button& swatch = widgets::Button(view.gameObject(), "Swatch", "", Color(1, 0, 0, 1),
                                                      {0.5f, 0.5f}, {0, 0}, {150, 150});
             // The view reaches 100 from its centre. A badge 80 wide centred at 90 spans 50 to 130
             // and is cut, while at 20 it spans -20 to 60.
             widgets::Image(swatch.gameObject(), "Badge", "Square", Color(1, 0, 0, 1), {0.5f, 0.5f},
                            {faulty ? 90.0f : 20.0f, 60}, {80, 40});
         },
         "cut by the edge of its list"},
    };
    for (const Case& c : cases) {
        for (const bool faulty : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (faulty ? ", faulty" : ", mended"));
            TestWorld test;
            test.world().SetScreenSize(540, 960);
            GameObject& canvas = widgets::Canvas(engine::SceneManager::get().GetActiveScene(), "Canvas");
            c.build(canvas, faulty);
            test.Step();
            const LayoutAudit audit = AuditLayout(font());
            std::string all;
            for (const std::string& line : audit.faults) all += line + "\n";
            if (faulty)
                EXPECT_NE(all.find(c.fault), std::string::npos) << all;
            else
                EXPECT_TRUE(audit.faults.empty()) << all;
            // An empty scene would have no faults either, so this keeps the mended run from
            // passing with nothing looked at.
            EXPECT_FALSE(audit.inPlay.empty());
        }
    }
}

}  // namespace
}  // namespace game
