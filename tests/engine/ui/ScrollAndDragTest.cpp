/*
 * Drives dragging, scrolling and clipping through queued pointer input and stepped frames, then
 * checks the resulting rectangles and event counts. The screen is 540 by 960 pixels while the
 * canvas is 1080 units wide, so one pixel spans two canvas units. Input, raycasts and drag events
 * work in pixels and canvasRect in canvas units, so the tests multiply by 0.5 to go from canvas to
 * screen. Input is queued first and a frame stepped afterwards, before any effect is checked.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiDrawList.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Counts the drag events that reach its object. The position is recorded in OnDrag and not in
// OnEndDrag, so a test that reads it checks the last move delivered, not the release.
struct DragProbe final : Component, IBeginDragHandler, IDragHandler, IEndDragHandler {
    ENGINE_COMPONENT(DragProbe)
    int begins = 0, drags = 0, ends = 0;
    Vector2 last{0};
    void OnBeginDrag(PointerEventData&) override { ++begins; }
    void OnDrag(PointerEventData& d) override {
        ++drags;
        last = d.position;
    }
    void OnEndDrag(PointerEventData&) override { ++ends; }
};

struct Ui {
    // Being a member, the world is already constructed when the constructor body creates the first
    // object.
    World world{{.screenWidth = 540, .screenHeight = 960}};
    GameObject* root;
    Ui() {
        root = GameObject::Create("Canvas");
        root->AddComponent<RectTransform>();
        root->AddComponent<Canvas>();
    }
    GameObject* Widget(const char* name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
        auto* o = GameObject::Create(name);
        // A null parent puts the widget directly under the canvas root.
        o->transform().SetParent(parent ? parent : &root->transform(), false);
        o->AddComponent<RectTransform>()->Place(anchor, position, size);
        o->AddComponent<Image>();
        return o;
    }
    // A drag from `from` to `to` in screen pixels, over `steps` frames.
    void Drag(Vector2 from, Vector2 to, int steps) {
        // The press gets a frame of its own, so the moves that follow are seen as movement of a
        // button already held. A drag takes steps + 3 frames in all.
        Input::queue().PressButton(from);
        world.Step(kFrame);
        for (int i = 1; i <= steps; ++i) {
            // The cast avoids integer division, which would hold the pointer at the start until
            // the last step. With 5 steps the fractions are 0.2, 0.4 and so on up to 1, so the
            // last move lands on the end point.
            Input::queue().MovePointer(from + (to - from) * (static_cast<float>(i) / steps));
            world.Step(kFrame);
        }
        Input::queue().ReleaseButton(to);
        world.Step(kFrame);
        world.Step(kFrame);
    }
};

TEST(EventSystem, DragsBeginPastTheThresholdAndReachTheDraggedWidget) {
    Ui ui;
    auto* marker = ui.Widget("Marker", nullptr, {0.5f, 0.5f}, {0, 0}, {200, 200});
    auto* probe = marker->AddComponent<DragProbe>();
    // The icon covers canvas 515 to 565 across, so the press at pixel 270 (canvas 540) lands on
    // it. It has no drag handler, and the probe on its parent must get the events.
    auto* icon = ui.Widget("Icon", &marker->transform(), {0.5f, 0.5f}, {0, 0}, {50, 50});  // bubbles up
    (void)icon;
    ui.Drag({270, 480}, {272, 481}, 2);  // under the threshold: no drag
    EXPECT_EQ(probe->begins, 0);
    ui.Drag({270, 480}, {400, 700}, 5);
    EXPECT_EQ(probe->begins, 1);
    // Five moves are made; the bound leaves room for one of them to be spent on starting the drag.
    EXPECT_GE(probe->drags, 4);
    EXPECT_EQ(probe->ends, 1);
    // Pixel (400, 700) is canvas (800, 1400), far outside the marker, which ends at (640, 1060).
    // The dragged widget keeps receiving moves after the pointer has left it.
    EXPECT_EQ(probe->last, Vector2(400, 700));
}

TEST(ScrollRect, DragScrollsWithinBoundsAndCancelsTheButtonClick) {
    Ui ui;
    auto* view = ui.Widget("View", nullptr, {0.5f, 0.5f}, {0, 0}, {600, 400});
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    // Without inertia the content rests where the drag leaves it, so the positions below are
    // exact.
    scroll->inertia = false;
    auto* content = GameObject::Create("Content");
    content->transform().SetParent(&view->transform(), false);
    auto* contentRect = content->AddComponent<RectTransform>();
    // Anchored across the top edge with the pivot there too, the content takes the view's width
    // and grows downwards when the grid fits its height.
    contentRect->anchorMin = {0, 1};
    contentRect->anchorMax = {1, 1};
    contentRect->pivot = {0.5f, 1};
    contentRect->sizeDelta = {0, 0};
    auto* grid = content->AddComponent<GridLayoutGroup>();
    grid->cellSize = {180, 180};
    grid->spacing = {20, 20};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    grid->fitContentHeight = true;
    int clicks = 0;
    std::vector<Connection> counting;
    for (int i = 0; i < 9; ++i) {
        // The size given here is a placeholder, since the grid resizes each cell to 180 by 180.
        auto* cell = ui.Widget("Cell", &content->transform(), {0, 1}, {0, 0}, {10, 10});
        counting.push_back(cell->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; }));
    }
    scroll->content = contentRect;
    // No frame has been stepped yet, so the layout is run by hand before the rectangles are read.
    grid->SetLayout();
    // Three rows of 180 with 20 between: 580 high, in a 400-high view.
    EXPECT_FLOAT_EQ(contentRect->rect().height, 580);
    const Rect firstCell =
        contentRect->transform().GetChild(0)->gameObject().GetComponent<RectTransform>()->canvasRect();
    EXPECT_FLOAT_EQ(firstCell.width, 180);
    EXPECT_FLOAT_EQ(firstCell.yMax(), 960 + 200);  // top of the view (canvas units, 1080-wide canvas)
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);  // at the top

    // A tap on a cell clicks it.
    const Vector2 cellCentre = firstCell.center() * 0.5f;  // canvas → screen pixels at this size
    Input::queue().Tap(cellCentre);
    ui.world.Step(kFrame);
    ui.world.Step(kFrame);
    EXPECT_EQ(clicks, 1);

    // Dragging up far scrolls to the bottom and no further; the pressed cell does not click.
    ui.Drag(cellCentre, cellCentre + Vector2(0, 400), 8);
    EXPECT_EQ(clicks, 1);
    // The drag covers 400 pixels, or 800 canvas units, but only 580 - 400 = 180 units are hidden,
    // so the scroll must stop at the end.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);
    EXPECT_NEAR(contentRect->canvasRect().y, 960 - 200, 1e-3f);

    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-4f);
    // Half of the 180 hidden units is 90, so the content's top sits 90 above the view's top at
    // 1160.
    EXPECT_NEAR(contentRect->canvasRect().yMax(), 960 + 200 + 90, 1e-3f);
}

TEST(ScrollRect, HorizontalListFitsItsContentAndTweensToAClampedPosition) {
    Ui ui;
    auto* view = ui.Widget("Weapons", nullptr, {0.5f, 0}, {0, 100}, {800, 200});
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->vertical = false;
    auto* content = GameObject::Create("Row");
    content->transform().SetParent(&view->transform(), false);
    auto* row = content->AddComponent<RectTransform>();
    // Anchored to the left edge with the pivot on it, the row grows to the right as the grid fits
    // its width.
    row->anchorMin = {0, 0};
    row->anchorMax = {0, 1};
    row->pivot = {0, 0.5f};
    row->sizeDelta = {0, 0};
    auto* grid = content->AddComponent<GridLayoutGroup>();
    grid->cellSize = {180, 180};
    grid->spacing = {20, 0};
    grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
    grid->constraintCount = 1;
    grid->fitContentWidth = true;
    for (int i = 0; i < 8; ++i) ui.Widget("Weapon", &content->transform(), {0, 1}, {0, 0}, {1, 1});
    scroll->content = row;
    grid->SetLayout();
    EXPECT_FLOAT_EQ(row->rect().width, 8 * 180 + 7 * 20);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.0f);
    TweenHorizontalNormalizedPos(*scroll, 2.0f, 0.3f);  // past the end: the list stops at its end
    // Longer than the 0.3 second tween, so the tween has finished when the position is read.
    ui.world.Advance(0.5f);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1.0f, 1e-4f);
    // The row is 1580 wide in an 800-wide view; at the end the two right edges meet at canvas x
    // 940.
    EXPECT_NEAR(row->canvasRect().xMax(), view->GetComponent<RectTransform>()->canvasRect().xMax(), 1e-3f);
}

TEST(RectMask2D, ClipsDrawingAndHitsToTheMaskRectangle) {
    Ui ui;
    auto* view = ui.Widget("View", nullptr, {0, 0}, {100, 100}, {400, 400});
    view->AddComponent<RectMask2D>();
    auto* inside = ui.Widget("Inside", &view->transform(), {0, 0}, {50, 50}, {100, 100});
    // Spans canvas 450 to 650 across, so the mask's right edge at 500 cuts through it.
    auto* sticking = ui.Widget("Sticking", &view->transform(), {0, 0}, {350, 50}, {200, 100});
    auto* outside = ui.Widget("Outside", &view->transform(), {0, 0}, {600, 50}, {100, 100});
    (void)inside;
    (void)outside;
    UiDrawList list;
    BuildUiDrawList(list);
    // The mask's own image and its three children. The child wholly outside the mask is still
    // listed, with a clip rectangle.
    ASSERT_EQ(list.items.size(), 4u);
    EXPECT_FALSE(list.items[0].clipped);  // the mask itself
    for (size_t i = 1; i < 4; ++i) {
        ASSERT_TRUE(list.items[i].clipped);
        // Canvas 100..500 at half scale: screen 50..250.
        EXPECT_FLOAT_EQ(list.items[i].clip.x, 50);
        EXPECT_FLOAT_EQ(list.items[i].clip.xMax(), 250);
    }
    // Returns the topmost object at a canvas point, or null when nothing is hit.
    auto top = [&](Vector2 canvasPoint) {
        auto hits = EventSystem::current().RaycastAll(canvasPoint * 0.5f);
        return hits.empty() ? nullptr : hits.front();
    };
    EXPECT_EQ(top({480, 200}), sticking);  // the visible part
    EXPECT_EQ(top({600, 200}), nullptr);   // the clipped part
    EXPECT_EQ(top({750, 200}), nullptr);   // wholly outside
}

}  // namespace
}  // namespace engine
