/*
 * Checks canvas layout, pointer clicks and raycasts, image fill and the sprite registry. Most
 * interaction tests build a scene with one canvas, queue input, step frames and then read a click
 * counter or query the event system. At the default 1080 by 1920 screen the canvas scale is 1, so
 * canvas units and screen pixels coincide and taps can use layout coordinates directly. Only the
 * parameterized test changes the screen size, to show how layout and hits scale together.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpritePainting.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Owns the world and a root canvas for one test. The world is initialized before the constructor
// body creates the root object.
struct UiScene {
    World world;
    Canvas* canvas;
    explicit UiScene(int w = 1080, int h = 1920) : world({.screenWidth = w, .screenHeight = h}) {
        auto* root = GameObject::Create("Canvas");
        root->AddComponent<RectTransform>();
        canvas = root->AddComponent<Canvas>();
    }
    // A widget with its anchors and pivot at `anchor` of the parent.
    GameObject* Widget(const char* name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
        auto* object = GameObject::Create(name);
        // A null parent puts the widget directly under the canvas.
        object->transform().SetParent(parent ? parent : &canvas->transform(), false);
        object->AddComponent<RectTransform>()->Place(anchor, position, size);
        object->AddComponent<Image>();
        return object;
    }
    void Tap(Vector2 screen) {
        Input::queue().Tap(screen);
        world.Step(kFrame);
        world.Step(kFrame);
    }
};

TEST(UiLayout, AnchorsPivotAndSizeOnTheReferenceCanvas) {
    UiScene ui;
    auto* panel = ui.Widget("Panel", nullptr, {0.5f, 1}, {0, -100}, {600, 200});
    Rect r = panel->GetComponent<RectTransform>()->canvasRect();
    // The anchor and pivot are at the top centre, so x is 540 - 300 = 240, and the top edge lies
    // 100 below the canvas top, at 1820.
    EXPECT_FLOAT_EQ(r.x, 240);
    EXPECT_FLOAT_EQ(r.y, 1920 - 100 - 200);
    EXPECT_FLOAT_EQ(r.width, 600);
    // A stretched child fills its parent minus offsets.
    auto* fill = ui.Widget("Fill", &panel->transform(), {0, 0}, {0, 0}, {0, 0});
    auto* fillRect = fill->GetComponent<RectTransform>();
    fillRect->Stretch();
    // Offsets are measured from the parent's corners, so the maximum offsets are negative to inset
    // the right and top sides. The width becomes 600 - 10 - 10 = 580 and the height 200 - 20 - 20
    // = 160.
    fillRect->SetOffsetMin({10, 20});
    fillRect->SetOffsetMax({-10, -20});
    r = fillRect->canvasRect();
    EXPECT_FLOAT_EQ(r.x, 250);
    EXPECT_FLOAT_EQ(r.width, 580);
    EXPECT_FLOAT_EQ(r.height, 160);
    // Local scale applies around the pivot.
    panel->transform().SetLocalScale({0.5f, 0.5f, 1});
    r = panel->GetComponent<RectTransform>()->canvasRect();
    EXPECT_FLOAT_EQ(r.width, 300);
    EXPECT_FLOAT_EQ(r.yMax(), 1920 - 100);
    EXPECT_FLOAT_EQ(r.center().x, 540);
}

// A screen size in pixels with the canvas scale expected for it.
struct ScreenCase {
    int w, h;
    float scale;
};
// Carries only the parameter; the scene is built in the test body because its size depends on it.
class UiAtScreenSize : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(UiAtScreenSize, LayoutFollowsTheReferenceResolution) {
    const ScreenCase c = GetParam();
    UiScene ui(c.w, c.h);
    // The expected scales equal the smaller of w / 1080 and h / 1920. For 1920 by 1080 these are
    // 1.78 and 0.5625, so height decides; for 720 by 1920 they are 0.667 and 1, so width decides.
    EXPECT_FLOAT_EQ(ui.canvas->scaleFactor(), c.scale);
    // A full-screen panel covers the whole screen whatever its shape.
    auto* backdrop = ui.Widget("Backdrop", nullptr, {0, 0}, {0, 0}, {0, 0});
    backdrop->GetComponent<RectTransform>()->Stretch();
    Rect s = backdrop->GetComponent<RectTransform>()->screenRect();
    // On a 1920 by 1080 screen the canvas is about 3413 units wide, which the 0.5625 scale brings
    // back to 1920 pixels.
    EXPECT_NEAR(s.width, c.w, 1e-2f);
    EXPECT_NEAR(s.height, c.h, 1e-2f);
    // A bottom-centre button keeps its reference size times the scale, centred, at the bottom.
    auto* button = ui.Widget("Button", nullptr, {0.5f, 0}, {0, 150}, {500, 160});
    s = button->GetComponent<RectTransform>()->screenRect();
    EXPECT_NEAR(s.width, 500 * c.scale, 1e-3f);
    EXPECT_NEAR(s.height, 160 * c.scale, 1e-3f);
    EXPECT_NEAR(s.center().x, c.w / 2.0f, 1e-3f);
    EXPECT_NEAR(s.y, 150 * c.scale, 1e-3f);  // pivot at the bottom edge
    // Hits follow the scaled layout.
    EXPECT_FALSE(EventSystem::current().RaycastAll(s.center()).empty());
    const Rect b = button->GetComponent<RectTransform>()->screenRect();
    auto hits = EventSystem::current().RaycastAll(b.center());
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front(), button);  // drawn after the backdrop, so on top
    // Hits run from the topmost to the bottommost, and the covered backdrop is still reported.
    EXPECT_EQ(hits.back(), backdrop);
}

INSTANTIATE_TEST_SUITE_P(Screens, UiAtScreenSize,
                         ::testing::Values(ScreenCase{1080, 1920, 1.0f}, ScreenCase{540, 960, 0.5f},
                                           ScreenCase{1080, 2400, 1.0f}, ScreenCase{1920, 1080, 0.5625f},
                                           ScreenCase{720, 1920, 720.0f / 1080}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // be unique, so the sizes are joined with an x, as in 1080x1920.
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

TEST(EventSystem, ClicksReachInteractableButtonsOnly) {
    UiScene ui;
    auto* object = ui.Widget("Play", nullptr, {0.5f, 0.5f}, {0, 0}, {400, 200});
    auto* button = object->AddComponent<Button>();
    int clicks = 0;
    Connection counting = button->onClick.AddListener([&] { ++clicks; });
    // A label on the button: taps on it still reach the button.
    auto* label = GameObject::Create("Label");
    label->transform().SetParent(&object->transform(), false);
    label->AddComponent<RectTransform>()->Stretch();
    // As a raycast target the label becomes the front hit over the whole button, so the click has
    // to pass up to its parent.
    label->AddComponent<Text>()->raycastTarget = true;

    ui.Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    // The button spans 860 to 1060 vertically, so this point is 140 above its top edge.
    ui.Tap({540, 1200});  // outside
    EXPECT_EQ(clicks, 1);

    button->interactable = false;
    ui.Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    button->onClick.Invoke();  // code bypasses interactable
    EXPECT_EQ(clicks, 2);

    button->interactable = true;
    auto* group = ui.canvas->gameObject().AddComponent<CanvasGroup>();
    // The group sits on the canvas root, so it switches off the button below it although the
    // button's own flag is true.
    group->interactable = false;
    ui.Tap({540, 960});
    EXPECT_EQ(clicks, 2);
    group->interactable = true;

    // Pressed on the button but released elsewhere: no click.
    Input::queue().PressButton({540, 960});
    ui.world.Step(kFrame);
    Input::queue().MovePointer({540, 1500});
    Input::queue().ReleaseButton({540, 1500});
    ui.world.Step(kFrame);
    ui.world.Step(kFrame);
    EXPECT_EQ(clicks, 2);

    object->SetActive(false);
    ui.Tap({540, 960});
    EXPECT_EQ(clicks, 2);
    object->SetActive(true);
    // The click after reactivation shows that the listener survived the object being inactive.
    ui.Tap({540, 960});
    EXPECT_EQ(clicks, 3);
}

TEST(EventSystem, ATransparentImageOverAButtonEatsTheTap) {
    UiScene ui;
    auto* button = ui.Widget("Play", nullptr, {0.5f, 0.5f}, {0, 0}, {400, 200})->AddComponent<Button>();
    int clicks = 0;
    Connection counting = button->onClick.AddListener([&] { ++clicks; });
    // Covers the whole canvas, so no tap can reach the button around its edges.
    auto* veil = ui.Widget("Veil", nullptr, {0.5f, 0.5f}, {0, 0}, {1080, 1920})->GetComponent<Image>();
    veil->color.a = 0;
    ui.Tap({540, 960});
    EXPECT_EQ(clicks, 0) << "drawn later, so on top: it takes the tap though nothing of it shows";
    // Alpha does not affect hits; clearing this flag is what lets the tap through to the button.
    veil->raycastTarget = false;
    ui.Tap({540, 960});
    EXPECT_EQ(clicks, 1);
}

TEST(EventSystem, PointerOverUiFollowsTheRaycastTargets) {
    UiScene ui;
    auto* image = ui.Widget("Panel", nullptr, {0.5f, 0.5f}, {0, 0}, {400, 400});
    Input::queue().MovePointer({540, 960});
    ui.world.Step(kFrame);
    EXPECT_TRUE(EventSystem::current().IsPointerOverGameObject());

    // From here up to the finger check no frame is stepped, so each query must reflect the scene
    // as it stands now, not a result kept from the last frame. Each change is undone before the
    // next one, so that a false result has a single cause.
    image->GetComponent<Image>()->color.a = 0;  // transparent still catches the pointer
    EXPECT_TRUE(EventSystem::current().IsPointerOverGameObject());

    image->transform().SetLocalScale({0, 0, 1});  // scaled to zero: not hit
    EXPECT_FALSE(EventSystem::current().IsPointerOverGameObject());
    image->transform().SetLocalScale({1, 1, 1});

    image->GetComponent<Image>()->raycastTarget = false;
    EXPECT_FALSE(EventSystem::current().IsPointerOverGameObject());
    image->GetComponent<Image>()->raycastTarget = true;

    // Set on the canvas root, this hides the panel from raycasts even though its own image is
    // still a target.
    ui.canvas->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
    EXPECT_FALSE(EventSystem::current().IsPointerOverGameObject());
    ui.canvas->gameObject().GetComponent<CanvasGroup>()->blocksRaycasts = true;

    image->SetActive(false);
    EXPECT_FALSE(EventSystem::current().IsPointerOverGameObject());
    image->SetActive(true);

    // With a finger id: over UI only while that finger is down over it.
    EXPECT_FALSE(EventSystem::current().IsPointerOverGameObject(0));
    Input::queue().PressButton({540, 960});
    ui.world.Step(kFrame);
    EXPECT_TRUE(EventSystem::current().IsPointerOverGameObject(0));
    // The finger stays down but leaves the panel, whose lower left corner is at (340, 760).
    Input::queue().MovePointer({100, 100});
    ui.world.Step(kFrame);
    EXPECT_FALSE(EventSystem::current().IsPointerOverGameObject(0));
}

TEST(Image, FillAmountIsClamped) {
    // The fill amount needs neither a world nor an owning object.
    Image image;
    EXPECT_EQ(image.fillAmount(), 1.0f);
    image.SetFillAmount(1.7f);
    EXPECT_EQ(image.fillAmount(), 1.0f);
    image.SetFillAmount(-0.2f);
    EXPECT_EQ(image.fillAmount(), 0.0f);
}

// A disc in the middle of the picture.
void PaintTestDisc(std::vector<uint8_t>& rgba, int w, int h) {
    // For the 16 by 8 sprite below, the centre is (8, 4) and the radius 4, so the disc reaches the
    // top and bottom edges but leaves the corners empty.
    paint::Fill(rgba, w, h, [=](Vector2 p) { return paint::Circle(p, {w / 2.0f, h / 2.0f}, w / 4.0f); });
}
// Ignores the position, so all pixels come out alike. It serves as a second painter, distinct from
// the disc, for the registration conflicts below.
void PaintTestSquare(std::vector<uint8_t>& rgba, int w, int h) {
    paint::Fill(rgba, w, h, [](Vector2) { return -1.0f; });
}

TEST(Sprite, RegisteredPicturesAreSharedByNameAndPaintedOnFirstUse) {
    EXPECT_NE(Sprite::Get("Circle"), nullptr);
    EXPECT_EQ(Sprite::Get("Test Disc"), nullptr);
    ASSERT_TRUE(Sprite::Register("Test Disc", 16, 8, PaintTestDisc, Vector4(2)));
    SpritePtr disc = Sprite::Get("Test Disc");
    ASSERT_NE(disc, nullptr);
    EXPECT_EQ(disc, Sprite::Get("Test Disc"));
    EXPECT_EQ(disc->name, "Test Disc");
    EXPECT_EQ(disc->width, 16);
    EXPECT_EQ(disc->height, 8);
    EXPECT_EQ(disc->border, Vector4(2));
    const std::vector<uint8_t>& pixels = disc->pixels();
    ASSERT_EQ(pixels.size(), 16u * 8u * 4u);
    // Pixels are stored row by row with four bytes each, alpha last. For (8, 4) the index is (4 *
    // 16 + 8) * 4 + 3 = 291 of 512.
    const auto alpha = [&](int x, int y) { return pixels[(static_cast<size_t>(y) * 16 + x) * 4 + 3]; };
    EXPECT_EQ(alpha(8, 4), 255);  // inside the disc
    EXPECT_EQ(alpha(0, 0), 0);    // outside it

    // The same picture again is harmless; another picture cannot take the name, nor can a broken one.
    EXPECT_TRUE(Sprite::Register("Test Disc", 16, 8, PaintTestDisc, Vector4(2)));
    // Same name and size with another painter: the painter counts as part of a picture's identity,
    // and so does the size in the next call.
    EXPECT_FALSE(Sprite::Register("Test Disc", 16, 8, PaintTestSquare, Vector4(2)));
    EXPECT_FALSE(Sprite::Register("Test Disc", 32, 8, PaintTestDisc, Vector4(2)));
    EXPECT_FALSE(Sprite::Register("Circle", 128, 128, PaintTestSquare));
    // An empty name, a zero width and a null painter are each refused, and the lookups below
    // confirm that the last two left no entry.
    EXPECT_FALSE(Sprite::Register("", 8, 8, PaintTestSquare));
    EXPECT_FALSE(Sprite::Register("Test Empty", 0, 8, PaintTestSquare));
    EXPECT_FALSE(Sprite::Register("Test Unpainted", 8, 8, nullptr));
    EXPECT_EQ(Sprite::Get("Test Empty"), nullptr);
    EXPECT_EQ(Sprite::Get("Test Unpainted"), nullptr);
    // The refused registrations did not replace the shared sprite; the same pointer comes back.
    EXPECT_EQ(Sprite::Get("Test Disc"), disc);
}

}  // namespace
}  // namespace engine
