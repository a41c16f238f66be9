/*
 * Runs the game in an SDL window with a GL context. The constructor goes step by step from SDL to
 * window, context and renderer, and stops at the first failure; the renderer exists only if all
 * steps succeeded, and that is what ok() tests. Each frame, PumpEvents translates SDL events into
 * input for the world, Render builds the draw lists and draws them, and Present swaps the buffers.
 * The drawable size in Impl ties these together: it scales input positions, sets the world's
 * screen size and sizes the drawing.
 */
#include "engine/platform/SdlGlBackend.h"

#include <SDL.h>
#include "engine/platform/gl/Gl.h"

#include <optional>
#include <string_view>
#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/GlRenderer.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/TouchRouter.h"
#include "engine/platform/WindowFit.h"
#include "engine/platform/gl/KeepDriverLoaded.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UiDrawList.h"

namespace engine {
namespace {

// Letters and digits rely on both enums being contiguous and on KeyCode using the ASCII codes of
// capitals and digits: SDLK_c is 'A' + 2 = 'C'. Other keys need a case of their own; the rest
// become None, which PumpEvents drops.
KeyCode ToKey(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>('A' + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>('0' + (key - SDLK_0));
    switch (key) {
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_F1:
            return KeyCode::F1;
        case SDLK_F2:
            return KeyCode::F2;
        case SDLK_F3:
            return KeyCode::F3;
        case SDLK_F4:
            return KeyCode::F4;
        case SDLK_F5:
            return KeyCode::F5;
        case SDLK_F12:
            return KeyCode::F12;
        default:
            return KeyCode::None;
    }
}

// The position stays "centred by SDL" unless the window had to be fitted to the display.
struct Placement {
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    WindowSize size;
};

// Centred on the first display, fitted to its usable area (without panels and docks), keeping its shape,
// so that no part of the window is out of reach. Drivers without a screen (offscreen, dummy) report a
// made-up display: their windows keep the size asked for; in the browser the page sizes the canvas.
Placement PlaceOnDisplay(WindowSize wanted) {
    Placement place{.size = wanted};
    // The driver name is null when no video driver is running, and a string_view must not be built
    // from null.
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    SDL_Rect usable{};
    // The names are tested first, so a made-up display is never asked for its bounds; a failed
    // query also keeps the wanted size.
    if (driver == "offscreen" || driver == "dummy" || driver == "emscripten" || SDL_GetDisplayUsableBounds(0, &usable) != 0)
        return place;
    place.size = FitWindow(wanted, {usable.w, usable.h});
    if (place.size.width == wanted.width && place.size.height == wanted.height) return place;
    Log::Info("The window of " + std::to_string(wanted.width) + "x" + std::to_string(wanted.height) +
              " points is fitted to the display's " + std::to_string(usable.w) + "x" +
              std::to_string(usable.h) + ": " + std::to_string(place.size.width) + "x" +
              std::to_string(place.size.height));
    // The usable area need not begin at 0, so its origin is added: 500 points wide in an area 1300
    // wide that starts at x 100 gives 100 + 400 = 500.
    place.x = usable.x + (usable.w - place.size.width) / 2;
    place.y = usable.y + (usable.h - place.size.height) / 2;
    return place;
}

// Pixels per point of the page the game is drawn on; the desktop's windows count as one.
double DevicePixelRatio() {
#ifdef __EMSCRIPTEN__
    return emscripten_get_device_pixel_ratio();
#else
    return 1;
#endif
}

}  // namespace

// The handles stay null until their step has succeeded, and the destructor tears down only what is
// set.
struct SdlGlBackend::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<GlRenderer> renderer;
    SceneDrawList scene;
    UiDrawList ui;
    int width = 0, height = 0;  // drawable pixels
    std::string error;
    bool sdlStarted = false;
    bool swapWaits = false;
    std::optional<TouchRouter> router;  // bound to the queue of the world pumped

    void UpdateSize(World& world) {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        // A size of zero is ignored and the last real size kept, so the world never gets an empty
        // screen from a window that has nothing to draw on for a while.
        if (w > 0 && h > 0 && (w != width || h != height)) {
            width = w;
            height = h;
        }
        // Compared with the world separately, because a new world may hold another size although
        // the window has not changed.
        if (world.screenWidth() != width || world.screenHeight() != height)
            world.SetScreenSize(width, height);
    }
    // Window points (top-left origin) to screen pixels (bottom-left origin).
    Vector2 ToScreen(int x, int y) const {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        // Points and pixels differ on high-density displays. With a window of 540x960 points and
        // 1080x1920 pixels both scales are 2, so point (100, 200) becomes (200, 1920 - 400) =
        // (200, 1520). The max guards the division against a zero size.
        const float sx = static_cast<float>(width) / std::max(1, ww),
                    sy = static_cast<float>(height) / std::max(1, wh);
        return {x * sx, height - y * sy};
    }
    // Touch positions come as fractions of the window.
    Vector2 FingerToScreen(float x, float y) const { return {x * width, height - y * height}; }
};

SdlGlBackend::SdlGlBackend(const WindowOptions& options) : impl_(std::make_unique<Impl>()) {
    Impl& s = *impl_;
    // Returning early leaves the renderer null, so ok() is false and the other calls do nothing or
    // report failure.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        s.error = std::string("SDL_Init failed: ") + SDL_GetError();
        Log::Error(s.error);
        return;
    }
    s.sdlStarted = true;
    // SDL reads the GL attributes when it creates the window and the context, so they must be set
    // before either.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, INKGUARD_GLES ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        INKGUARD_GLES ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // At two or more pixels a point (a phone's page) edges look smooth without multisampling, whose fill
    // took about a third of each frame there under software GL.
    const bool multisample = DevicePixelRatio() < 2;
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, multisample ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, multisample ? 4 : 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    const Placement place = PlaceOnDisplay({options.width, options.height});
    // Used for up to three attempts. Size, place and flags stay the same; only the GL attributes
    // set between the attempts differ.
    auto createWindow = [&] {
        return SDL_CreateWindow(options.title.c_str(), place.x, place.y, place.size.width, place.size.height,
                                flags);
    };
    s.window = createWindow();
    if (!s.window) {
        // Some drivers (software, offscreen) refuse multisampling: try again without it.
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
        s.window = createWindow();
    }
    if (s.window) s.context = SDL_GL_CreateContext(s.window);
    // The window came up but its context was refused. The pixel format, multisampling included,
    // belongs to the window, so the window is made anew before the second try at a context.
    if (s.window && !s.context) {
        SDL_DestroyWindow(s.window);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
        s.window = createWindow();
        if (s.window) s.context = SDL_GL_CreateContext(s.window);
    }
    // Covers both ways of failing: no window at all, or a window left without a context, which the
    // destructor still closes.
    if (!s.window || !s.context) {
        s.error = std::string("No OpenGL 3.3 window: ") + SDL_GetError();
        Log::Error(s.error);
        return;
    }
    // Everything below talks to the current context: the swap interval, the version query and the
    // renderer's own set-up.
    SDL_GL_MakeCurrent(s.window, s.context);
    detail::KeepDriverLoaded();
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    // The interval in effect, not the one asked for: drivers without vertical sync refuse 1 and keep 0.
    s.swapWaits = SDL_GL_GetSwapInterval() != 0;
#if !INKGUARD_GLES
    // epoxy reports the version as major * 10 + minor, so 3.3 is 33 and 4.6 is 46.
    if (epoxy_gl_version() < 33) {
        s.error = "OpenGL 3.3 is not available (version " + std::to_string(epoxy_gl_version()) + ")";
        Log::Error(s.error);
        return;
    }
#endif
    s.renderer = std::make_unique<GlRenderer>();
    if (!s.renderer->ok()) {
        s.error = "The GL renderer could not be set up";
        Log::Error(s.error);
        // Dropping the renderer is what turns ok() false.
        s.renderer.reset();
        return;
    }
    // PumpEvents converts positions before it first updates the size, so the very first events
    // already need a real one.
    SDL_GL_GetDrawableSize(s.window, &s.width, &s.height);
}

// The order matters: the renderer frees its GL objects while the context is current, then the
// context goes, then its window, and SDL's subsystems last. SDL counts their users, so quitting is
// done only if SDL_Init succeeded here.
SdlGlBackend::~SdlGlBackend() {
    Impl& s = *impl_;
    if (s.context) SDL_GL_MakeCurrent(s.window, s.context);
    s.renderer.reset();
    if (s.context) SDL_GL_DeleteContext(s.context);
    if (s.window) SDL_DestroyWindow(s.window);
    if (s.sdlStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlGlBackend::ok() const { return impl_->renderer != nullptr; }
std::string SdlGlBackend::error() const { return impl_->error; }
int SdlGlBackend::drawCalls() const { return impl_->renderer ? impl_->renderer->lastDrawCalls() : 0; }
bool SdlGlBackend::swapWaits() const { return impl_->swapWaits; }
int SdlGlBackend::pixelWidth() const { return impl_->width; }
int SdlGlBackend::pixelHeight() const { return impl_->height; }

// Drains the whole SDL queue in one call. Without a renderer it reports a closed window, which
// ends a loop that runs on its result.
bool SdlGlBackend::PumpEvents(World& world) {
    Impl& s = *impl_;
    if (!ok()) return false;
    InputSystem& input = world.GetSystem<InputSystem>();
    // The router keeps a reference to one world's queue. Another world has another queue, so the
    // router is rebuilt, and with it goes the memory of who held the pointer in the old world.
    if (!s.router || &s.router->queue() != &input.queue()) s.router.emplace(input.queue());
    TouchRouter& router = *s.router;
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                // A close request only sets the flag; the events behind it are still handled, so
                // releases in the same batch reach the world.
                open = false;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    // Fingers and keys held when focus goes never see their release: end them.
                    router.ReleaseAll(input.mousePosition());
                    world.SetApplicationPaused(true);
                }
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) world.SetApplicationPaused(false);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                world.SetApplicationPaused(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                world.SetApplicationPaused(false);
                break;
            // SDL also reports each touch as a mouse and may report the mouse as a touch: those copies
            // are dropped, so that one finger is never counted twice.
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID) router.MouseMove(s.ToScreen(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                // Left is 0 and right is 1; the middle button and any side buttons all count as 2.
                const int button = e.button.button == SDL_BUTTON_LEFT    ? 0
                                   : e.button.button == SDL_BUTTON_RIGHT ? 1
                                                                         : 2;
                const Vector2 p = s.ToScreen(e.button.x, e.button.y);
                if (e.type == SDL_MOUSEBUTTONDOWN)
                    router.MouseDown(p, button);
                else
                    router.MouseUp(p, button);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
                // Fractions scale straight to pixels without going through window points: (0.25,
                // 0.25) on 1080x1920 gives (270, 1440).
                const Vector2 p = s.FingerToScreen(e.tfinger.x, e.tfinger.y);
                if (e.type == SDL_FINGERDOWN)
                    router.FingerDown(e.tfinger.fingerId, p);
                else if (e.type == SDL_FINGERMOTION)
                    router.FingerMove(e.tfinger.fingerId, p);
                else
                    router.FingerUp(e.tfinger.fingerId, p);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // The system repeats a held key; dropping the repeats makes one hold a single
                // press.
                if (e.key.repeat) break;
                const KeyCode key = ToKey(e.key.keysym.sym);
                if (key == KeyCode::None) break;
                if (e.type == SDL_KEYDOWN)
                    input.queue().PressKey(key);
                else
                    input.queue().ReleaseKey(key);
                break;
            }
            default:
                break;
        }
    }
    // Runs after the events, so a resize among them reaches the world before its next update.
    s.UpdateSize(world);
    return open;
}

void SdlGlBackend::Render(World& world) {
    Impl& s = *impl_;
    if (!ok()) return;
    // Repeated here because the window may have changed since the events were pumped, and the draw
    // lists should be built for the size they are drawn at.
    s.UpdateSize(world);
    BuildSceneDrawList(s.scene);
    BuildUiDrawList(s.ui);
    // Draw reads the pulse for the UI pass, so it is set first. Haptics looks at the current
    // world's pulses while the time comes from `world`, so the two must be the same world.
    s.renderer->SetPulse(Haptics::VisibleStrength(world.RealtimeNow()));
    s.renderer->Draw(s.scene, s.ui, s.width, s.height);
}

void SdlGlBackend::Present() {
    if (ok()) SDL_GL_SwapWindow(impl_->window);
}

bool SdlGlBackend::SaveScreenshot(const std::string& path) {
    if (!ok()) return false;
    // The stored size matches the frame only until the next PumpEvents, which may take on a new
    // one.
    return impl_->renderer->SavePng(path, impl_->width, impl_->height);
}

}  // namespace engine
