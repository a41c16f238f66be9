#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <SDL2/SDL.h>  // only to post window events to the backend under test


#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/SdlGlBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "support/Screenshot.h"
#include "support/TempDataDir.h"

namespace engine {
namespace {

MeshPtr Cube() {
    auto mesh = std::make_shared<Mesh>();
    std::vector<Vector3> v;
    std::vector<uint32_t> t;
    const Vector3 n[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& normal : n) {
        const Vector3 u = std::abs(normal.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
        const Vector3 w = glm::cross(normal, u);
        const uint32_t base = static_cast<uint32_t>(v.size());
        for (Vector2 c : {Vector2(-1, -1), Vector2(1, -1), Vector2(1, 1), Vector2(-1, 1)})
            v.push_back((normal + u * c.x + w * c.y) * 0.5f);
        t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh->SetVertices(v);
    mesh->SetTriangles(t);
    mesh->RecalculateNormals();
    return mesh;
}

using testsupport::Pixels;

// The rendered frame as written to a PNG and read back (empty when either step failed).
Pixels Screenshot(SdlGlBackend& backend) {
    const testsupport::TempDataDir dir;
    return testsupport::Screenshot(backend, (dir / "frame.png").string());
}

TEST(GlRender, KnownSceneLandsOnTheRightPixels) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    World world;
    SdlGlBackend backend({.width = 270, .height = 480, .title = "test", .resizable = false, .vsync = false});
    if (!backend.ok()) GTEST_SKIP() << "No OpenGL 3.3 context here: " << backend.error();

    auto* camera = GameObject::Create("Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<Camera>()->transform().SetPosition({0, 0, -5});
    GameObject::Create("Sun")->AddComponent<Light>()->transform().SetEulerAngles({50, 30, 0});

    auto* cube = GameObject::Create("Cube");
    cube->AddComponent<MeshFilter>()->sharedMesh = Cube();
    cube->AddComponent<MeshRenderer>()->SetSharedMaterial(MakeMaterial("Red", {0.9f, 0.1f, 0.1f, 1}));
    auto* hidden = GameObject::Create("Hidden");
    hidden->transform().SetPosition({0, -2.2f, 0});
    hidden->AddComponent<MeshFilter>()->sharedMesh = Cube();
    hidden->AddComponent<MeshRenderer>()->SetSharedMaterial(MakeMaterial("Blue", {0.1f, 0.1f, 0.9f, 1}));
    hidden->SetActive(false);

    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    auto* badge = GameObject::Create("Badge");
    badge->transform().SetParent(&canvas->transform(), false);
    badge->AddComponent<RectTransform>()->Place({0, 1}, {40, -40}, {200, 200});  // top left
    badge->AddComponent<Image>()->color = {0.1f, 0.85f, 0.2f, 1};
    // A radial fill of one half from the bottom, clockwise: the left half shows (top right of the screen).
    auto* dial = GameObject::Create("Dial");
    dial->transform().SetParent(&canvas->transform(), false);
    dial->AddComponent<RectTransform>()->Place({1, 1}, {-40, -40}, {240, 240});
    auto* dialImage = dial->AddComponent<Image>();
    dialImage->color = {0.95f, 0.6f, 0.1f, 1};
    dialImage->type = Image::Type::Filled;
    dialImage->SetFillAmount(0.5f);
    auto* label = GameObject::Create("Label");
    label->transform().SetParent(&canvas->transform(), false);
    label->AddComponent<RectTransform>()->Place({0.5f, 0}, {0, 100}, {1000, 200});
    auto* text = label->AddComponent<Text>();
    text->text = "LEVEL 1 继续";
    text->fontSize = 120;
    text->color = Color::White();
    text->outline = true;

    // A stroke drawn in the same frames as the meshes must leave their buffers alone.
    auto* stroke = GameObject::Create("Stroke")->AddComponent<LineRenderer>();
    stroke->SetPositions({{-1.2f, 1.2f, -1}, {1.2f, 1.4f, -1}});
    stroke->startColor = stroke->endColor = {0.1f, 0.1f, 0.1f, 1};

    for (int frame = 0; frame < 3; ++frame) {
        world.Step(1.0f / 60);
        backend.Render(world);
        if (frame < 2) backend.Present();
    }
    const Pixels png = Screenshot(backend);
    ASSERT_FALSE(png.rgba.empty());
    ASSERT_EQ(png.w, backend.pixelWidth());
    ASSERT_EQ(png.h, backend.pixelHeight());

    const Color centre = png.At(png.w / 2, png.h / 2);  // the lit red cube
    EXPECT_GT(centre.r, 0.4f);
    EXPECT_LT(centre.g, 0.25f);
    EXPECT_LT(centre.b, 0.25f);
    // The inactive blue cube below it is not drawn: sky there.
    const Color below = png.At(png.w / 2, png.h / 2 + png.h * 22 / 100);
    EXPECT_GT(below.g, 0.5f);
    EXPECT_GT(below.b, 0.8f);
    EXPECT_LT(below.r + 0.0f, 0.95f);
    // The green badge in the top-left corner (canvas 40..240 of 1080 → a quarter scale here).
    const float s = png.w / 1080.0f;
    const Color badgeColor = png.At(static_cast<int>(140 * s), static_cast<int>(140 * s));
    EXPECT_GT(badgeColor.g, 0.7f);
    EXPECT_LT(badgeColor.r, 0.3f);
    const int dialCentreX = static_cast<int>(png.w - 160 * s), dialCentreY = static_cast<int>(160 * s);
    const Color dialLeft = png.At(dialCentreX - static_cast<int>(60 * s), dialCentreY);
    const Color dialRight = png.At(dialCentreX + static_cast<int>(60 * s), dialCentreY);
    EXPECT_GT(dialLeft.r, 0.85f);
    EXPECT_LT(dialLeft.b, 0.3f);
    EXPECT_GT(dialRight.b, 0.8f);  // sky
    // Somewhere in the caption's box there are white glyph pixels and dark outline pixels.
    int white = 0, dark = 0;
    for (int y = static_cast<int>(png.h - 200 * s); y < static_cast<int>(png.h - 100 * s); ++y)
        for (int x = 0; x < png.w; ++x) {
            const Color c = png.At(x, y);
            if (c.r > 0.95f && c.g > 0.95f && c.b > 0.95f) ++white;
            if (c.r < 0.45f && c.g < 0.45f && c.b < 0.5f) ++dark;  // outline over the pale sky
        }
    EXPECT_GT(white, 20);
    EXPECT_GT(dark, 20);
}

// The UI's pictures share one atlas; one too large for it draws from a texture of its own, next to
// one from the atlas.
TEST(GlRender, APictureTooLargeForTheAtlasStillDraws) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    World world;
    SdlGlBackend backend({.width = 200, .height = 400, .title = "test", .resizable = false, .vsync = false});
    if (!backend.ok()) GTEST_SKIP() << "No OpenGL 3.3 context here: " << backend.error();
    ASSERT_TRUE(Sprite::Register("Test Poster", 1100, 1100, [](std::vector<uint8_t>& rgba, int, int) {
        for (size_t i = 0; i < rgba.size(); i += 4) rgba[i] = rgba[i + 3] = 255;  // opaque red
    }));
    GameObject::Create("Camera")->AddComponent<Camera>();
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    auto image = [&](Vector2 anchor, const char* sprite, Color color) {
        auto* o = GameObject::Create(sprite);
        o->transform().SetParent(&canvas->transform(), false);
        o->AddComponent<RectTransform>()->Place(anchor, {0, 0}, {400, 400});
        auto* i = o->AddComponent<Image>();
        i->sprite = Sprite::Get(sprite);
        i->color = color;
    };
    image({0.25f, 0.5f}, "Test Poster", Color::White());
    image({0.75f, 0.5f}, "Square", {0.1f, 0.8f, 0.2f, 1});
    world.Step(1.0f / 60);
    backend.Render(world);
    const Pixels png = Screenshot(backend);
    ASSERT_FALSE(png.rgba.empty());
    const Color poster = png.At(png.w / 4, png.h / 2), square = png.At(png.w * 3 / 4, png.h / 2);
    EXPECT_GT(poster.r, 0.95f);
    EXPECT_LT(poster.g + poster.b, 0.05f);
    EXPECT_LT(square.r, 0.15f);
    EXPECT_GT(square.g, 0.75f);
}

// A camera with a rect draws only there: its background and its view of the scene fill the rect, and the
// camera under it shows everywhere else.
TEST(GlRender, ACameraDrawsOnlyInsideItsRect) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    World world;
    SdlGlBackend backend({.width = 200, .height = 400, .title = "test", .resizable = false, .vsync = false});
    if (!backend.ok()) GTEST_SKIP() << "No OpenGL 3.3 context here: " << backend.error();
    auto* main = GameObject::Create("Main");
    main->tag = "MainCamera";
    main->AddComponent<Camera>()->transform().SetPosition({0, 0, -5});
    auto* cube = GameObject::Create("Cube");
    cube->transform().SetPosition({40, 0, 0});  // only the inset camera faces it
    cube->AddComponent<MeshFilter>()->sharedMesh = Cube();
    cube->AddComponent<MeshRenderer>()->SetSharedMaterial(MakeMaterial("Red", {0.9f, 0.1f, 0.1f, 1}));
    auto* inset = GameObject::Create("Inset")->AddComponent<Camera>();
    inset->transform().SetPosition({40, 0, -3});
    inset->depth = 1;
    inset->clearFlags = CameraClearFlags::SolidColor;
    inset->backgroundColor = {0.9f, 0.1f, 0.9f, 1};
    inset->rect = {0.5f, 0.5f, 0.5f, 0.25f};  // right half of the upper middle quarter

    world.Step(1.0f / 60);
    backend.Render(world);
    const Pixels png = Screenshot(backend);
    ASSERT_FALSE(png.rgba.empty());

    // The rect spans x 0.5..1 and, from the top, y 0.25..0.5 of the picture.
    const Color cubeInInset = png.At(png.w * 3 / 4, png.h * 3 / 8);
    EXPECT_GT(cubeInInset.r, 0.4f);
    EXPECT_LT(cubeInInset.g, 0.3f);
    EXPECT_LT(cubeInInset.b, 0.3f);
    const Color insetCorner = png.At(png.w * 52 / 100, png.h * 26 / 100);
    EXPECT_GT(insetCorner.r, 0.8f);
    EXPECT_GT(insetCorner.b, 0.8f);
    EXPECT_LT(insetCorner.g, 0.2f);
    for (const Color outside :
         {png.At(png.w * 48 / 100, png.h * 3 / 8), png.At(png.w * 3 / 4, png.h * 23 / 100),
          png.At(png.w * 3 / 4, png.h * 52 / 100), png.At(png.w / 4, png.h * 3 / 4)}) {
        EXPECT_GT(outside.b, 0.6f) << "the main camera's sky";
        EXPECT_GT(outside.g, 0.5f);
    }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The window turns mouse and key events into the world's input: the left button is finger 0 with the
// right phases, window points (top-left origin) become screen pixels (bottom-left origin), and a resize
// becomes the screen size.
TEST(SdlGlBackend, MouseKeysAndResizesReachTheWorld) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    World world;
    SdlGlBackend backend({.width = 200, .height = 400, .title = "input", .resizable = false, .vsync = false});
    if (!backend.ok()) GTEST_SKIP() << "No OpenGL 3.3 context here: " << backend.error();
    backend.PumpEvents(world);
    EXPECT_EQ(world.screenWidth(), backend.pixelWidth());
    EXPECT_EQ(world.screenHeight(), backend.pixelHeight());
    const float sx = backend.pixelWidth() / 200.0f, sy = backend.pixelHeight() / 400.0f;

    auto push = [](Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    };
    push(SDL_MOUSEBUTTONDOWN, 20, 100);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_n;
    SDL_PushEvent(&key);
    ASSERT_TRUE(backend.PumpEvents(world));
    world.Step(1.0f / 60);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_NEAR(Input::GetTouch(0).position.x, 20 * sx, 1e-3f);
    EXPECT_NEAR(Input::GetTouch(0).position.y, backend.pixelHeight() - 100 * sy, 1e-3f);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::N));

    push(SDL_MOUSEMOTION, 60, 150);
    backend.PumpEvents(world);
    world.Step(1.0f / 60);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_NEAR(Input::GetTouch(0).deltaPosition.y, -50 * sy, 1e-3f);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::N));

    push(SDL_MOUSEBUTTONUP, 60, 150);
    backend.PumpEvents(world);
    world.Step(1.0f / 60);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    world.Step(1.0f / 60);
    EXPECT_EQ(Input::touchCount(), 0);

    // Focus lost pauses the application, focus back resumes it.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&focus);
    backend.PumpEvents(world);
    EXPECT_TRUE(world.applicationPaused());
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&focus);
    backend.PumpEvents(world);
    EXPECT_FALSE(world.applicationPaused());

    // Resizing the window resizes the world's screen, so the canvas and cameras follow.
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 300, 240);
    backend.PumpEvents(world);
    EXPECT_NEAR(backend.pixelWidth(), 300 * sx, 1);
    EXPECT_NEAR(backend.pixelHeight(), 240 * sy, 1);
    EXPECT_EQ(world.screenWidth(), backend.pixelWidth());
    EXPECT_EQ(world.screenHeight(), backend.pixelHeight());
}

// Fingers are the phone's: the first one down is the pointer (finger 0, the left button), later ones tap
// as fingers of their own, and SDL's copies of a touch as a mouse (or of the mouse as a touch) are not
// counted again. The real mouse pressed under a held finger does not take the pointer either.
TEST(SdlGlBackend, FingersDriveThePointerAndTapWithoutDoubleCounting) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    World world;
    SdlGlBackend backend({.width = 200, .height = 400, .title = "touch", .resizable = false, .vsync = false});
    if (!backend.ok()) GTEST_SKIP() << "No OpenGL 3.3 context here: " << backend.error();
    backend.PumpEvents(world);
    const float w = static_cast<float>(backend.pixelWidth()), h = static_cast<float>(backend.pixelHeight());
    auto finger = [](Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 7) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    };
    auto mouse = [](Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    };
    auto frame = [&] {
        backend.PumpEvents(world);
        world.Step(1.0f / 60);
    };

    finger(SDL_FINGERDOWN, 1001, 0.25f, 0.5f);
    mouse(SDL_MOUSEBUTTONDOWN, 50, 200, SDL_TOUCH_MOUSEID);  // SDL's copy of the touch
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_NEAR(Input::mousePosition().x, 0.25f * w, 1e-3f);
    EXPECT_NEAR(Input::mousePosition().y, 0.5f * h, 1e-3f);

    // A second finger taps; the first one's drag moves the pointer, the second's does not.
    finger(SDL_FINGERDOWN, 1002, 0.75f, 0.25f);
    finger(SDL_FINGERMOTION, 1001, 0.5f, 0.75f);
    mouse(SDL_MOUSEMOTION, 100, 300, SDL_TOUCH_MOUSEID);
    mouse(SDL_MOUSEBUTTONDOWN, 10, 10);  // the real mouse, while a finger holds the pointer
    frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_NEAR(Input::GetTouch(1).position.x, 0.75f * w, 1e-3f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_NEAR(Input::mousePosition().y, 0.25f * h, 1e-3f);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    finger(SDL_FINGERMOTION, 1002, 0.8f, 0.3f);
    finger(SDL_FINGERDOWN, 1003, 0.1f, 0.1f, SDL_MOUSE_TOUCHID);  // SDL's copy of the mouse
    frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_NEAR(Input::mousePosition().y, 0.25f * h, 1e-3f);

    finger(SDL_FINGERUP, 1002, 0.8f, 0.3f);
    finger(SDL_FINGERUP, 1001, 0.5f, 0.75f);
    mouse(SDL_MOUSEBUTTONUP, 100, 300, SDL_TOUCH_MOUSEID);
    mouse(SDL_MOUSEBUTTONUP, 10, 10);
    frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    for (int i = 0; i < Input::touchCount(); ++i) EXPECT_EQ(Input::GetTouch(i).phase, TouchPhase::Ended);
    frame();
    EXPECT_EQ(Input::touchCount(), 0);

    // With the pointer free again, the next finger down takes it.
    finger(SDL_FINGERDOWN, 1004, 0.5f, 0.5f);
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
}

}  // namespace
}  // namespace engine
