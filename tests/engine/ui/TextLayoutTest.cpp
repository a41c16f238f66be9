/*
 * Lays out labels with the engine's font and judges the result by measurement: the bounds of the
 * drawn ink and the number of distinct baselines, not the position of single glyphs. Label builds
 * a bold text, and a test then changes just the settings it studies, such as wrap or bestFit. The
 * tolerances are in the units of the boxes, so slightly different letter shapes still pass while a
 * wrong scale, anchor or line break fails.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

namespace {

using engine::Font;
using engine::Rect;
using engine::Text;
using engine::TextAnchor;

// The static local is built on first use and shared from then on, so the font is set up once for
// the whole run.
const Font& font() {
    static const Font shared;
    return shared;
}

Text Label(const char* words, float size, TextAnchor alignment = TextAnchor::MiddleCenter) {
    Text text;
    text.text = words;
    text.fontSize = size;
    text.alignment = alignment;
    text.bold = true;
    return text;
}

Rect InkOf(const Text& text, const Rect& box) {
    return engine::LayOutText(text, box, font()).InkBounds(font(), text.bold);
}

// Counts lines by their baselines. This relies on the glyphs of one line carrying the identical
// float; a text without glyphs gives 0.
size_t LinesOf(const Text& text, const Rect& box) {
    std::set<float> baselines;
    for (const auto& glyph : engine::LayOutText(text, box, font()).glyphs) baselines.insert(glyph.baseline);
    return baselines.size();
}

TEST(TextLayout, InkFollowsTheFontSizeAndTheAlignment) {
    ASSERT_TRUE(font().loaded());
    const Rect box{100, 200, 2000, 400};
    const Rect small = InkOf(Label("LEVEL 10", 50), box);
    const Rect big = InkOf(Label("LEVEL 10", 100), box);
    EXPECT_GT(small.width, 50 * 3) << "eight bold capitals and digits";
    // The ratio cancels the letter widths of the font: double the size must give double the width,
    // within 1%.
    EXPECT_NEAR(big.width / small.width, 2.0f, 0.02f);
    EXPECT_NEAR(big.center().x, box.center().x, 6.0f);
    EXPECT_NEAR(big.center().y, box.center().y, 12.0f);

    const Rect corner = InkOf(Label("LEVEL 10", 100, TextAnchor::UpperLeft), box);
    EXPECT_NEAR(corner.x, box.x, 12.0f);
    // y grows upward, so the top of the box is yMax, 200 + 400 = 600. The top of the ink must lie
    // between 560 and 600.
    EXPECT_LT(corner.yMax(), box.yMax());
    EXPECT_GT(corner.yMax(), box.yMax() - 40) << "capitals reach near the line's top";

    const Rect chinese = InkOf(Label("点击开始", 100), box);
    EXPECT_GT(chinese.width, 300) << "four CJK characters from the fallback face, about an em each";
    EXPECT_EQ(InkOf(Label("   ", 100), box).width, 0) << "spaces draw nothing";
}

TEST(TextLayout, WrappingBreaksAtSpacesWithinTheWidth) {
    const Rect narrow{0, 0, 400, 600};
    const Text text = Label("TAP TO DRAW YOUR MONSTER", 60);
    EXPECT_GE(LinesOf(text, narrow), 3u);
    EXPECT_LE(InkOf(text, narrow).width, narrow.width);
    Text oneLine = text;
    oneLine.wrap = false;
    EXPECT_EQ(LinesOf(oneLine, narrow), 1u);
    EXPECT_GT(InkOf(oneLine, narrow).width, narrow.width) << "unwrapped, it overflows its box";
}

// A label sized for English gets a longer language: it shrinks to fit, never below its floor, and rather
// than break a word in two.
TEST(TextLayout, BestFitShrinksUntilTheInkFitsWithoutBreakingAWord) {
    struct Case {
        const char* words;
        Rect box;
        float minFontSize;
        bool fits;
    };
    const Case cases[] = {
        {"ZUSAMMENBAUEN", {0, 0, 300, 120}, 10, true},          // one long word in a short button
        {"НАЖМИ, ЧТОБЫ НАЧАТЬ", {0, 0, 500, 90}, 10, true},     // two lines would be too tall
        {"TOUCHE POUR COMMENCER", {0, 0, 200, 60}, 40, false},  // the floor holds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        Text text = Label(c.words, 80);
        EXPECT_FALSE(engine::LayOutText(text, c.box, font()).emSize < 80) << "no best fit: the size stays";
        const Rect plain = InkOf(text, c.box);
        // Proves that the case needs shrinking: at size 80 the label must overflow by more than 1
        // or take a second line.
        EXPECT_TRUE(plain.width > c.box.width + 1 || plain.height > c.box.height + 1 ||
                    LinesOf(text, c.box) > 1);

        text.bestFit = true;
        text.minFontSize = c.minFontSize;
        const engine::TextLayout laid = engine::LayOutText(text, c.box, font());
        const Rect ink = laid.InkBounds(font(), true);
        EXPECT_LT(laid.emSize, 80);
        EXPECT_GE(laid.emSize, c.minFontSize);
        // Half a unit of slack on each side absorbs float rounding.
        const bool inside = ink.x >= c.box.x - 0.5f && ink.xMax() <= c.box.xMax() + 0.5f &&
                            ink.y >= c.box.y - 0.5f && ink.yMax() <= c.box.yMax() + 0.5f;
        EXPECT_EQ(inside, c.fits);
        // A label that cannot fit must stop exactly at its floor, 40 here, and overflow.
        if (!c.fits) EXPECT_EQ(laid.emSize, c.minFontSize);
    }
    // A label that fits keeps its size.
    Text fits = Label("OK", 80);
    fits.bestFit = true;
    EXPECT_EQ(engine::LayOutText(fits, {0, 0, 400, 200}, font()).emSize, 80);
}

}  // namespace
