#include <cstdio>
#include <cstdlib>

#include "AutoplayBot.h"
#include "CommandLine.h"
#include "WindowRun.h"
#include "content/ContentPaths.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/storage/AppPaths.h"
#include "framework/DbManager.h"
#include "services/SimulatedAdNetwork.h"

namespace {

std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "inkguard";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "inkguard";
    return std::filesystem::temp_directory_path() / "inkguard";
}

int PlayHeadless(const CommandLine& line) {
    engine::World world;
    game::StartGame(world);
    AutoplayBot bot({.levels = line.levels > 0 ? line.levels : 5},
                    [](const std::string& report) { std::printf("%s\n", report.c_str()); std::fflush(stdout); });
    // Enough frames for every level to finish; a stuck level ends the run instead of hanging it.
    const int64_t frameLimit = static_cast<int64_t>(line.levels > 0 ? line.levels : 5) * 60 * 120;
    // Frames are prepared as in a window, only drawn nowhere.
    engine::HeadlessBackend backend;
    for (int64_t frame = 0; frame < frameLimit && !bot.finished() && bot.error().empty(); ++frame) {
        world.Step(1.0f / 60.0f);
        backend.Render(world);
        bot.Tick();
    }
    if (!bot.error().empty()) {
        std::fprintf(stderr, "%s\n", bot.error().c_str());
        return 1;
    }
    if (!bot.finished()) {
        std::fprintf(stderr, "The autoplay run stopped: a level did not finish\n");
        return 1;
    }
    return 0;
}

bool HasDisplay() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        if (const char* value = std::getenv(variable); value && *value) return true;
    return false;
}

int PlayInWindow(const CommandLine& line) {
    // A screenshot needs no screen: Mesa draws offscreen.
    if (!HasDisplay()) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Without a scripted outcome the player decides: ads wait for their close control.
    if (line.ads.empty()) game::SimulatedAdNetwork::SetInteractive(true);
    // A screenshot run is reproducible: fixed frames and a clock that follows them.
    const bool screenshot = !line.screenshot.empty();
    engine::World world({.wallClock = !screenshot});
    game::StartGame(world);
    game::WindowRunOptions options;
    if (screenshot) options.fixedFrameSeconds = 1.0f / 60.0f;
    options.width = line.width;
    options.height = line.height;
    options.screenshotPath = line.screenshot;
    options.frames = line.frames > 0 ? line.frames : (line.screenshot.empty() ? 0 : 60);
    return game::RunInWindow(world, options);
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto line = CommandLine::Parse(argc, argv, error);
    if (!line) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), CommandLine::Usage());
        return 2;
    }
    if (line->help) {
        std::printf("%s", CommandLine::Usage());
        return 0;
    }
    engine::Log::SetEcho(false);
    engine::Application::SetDevelopmentBuild(true);
    engine::Application::SetVersion(game::DbManager::kAppVersion);
    engine::Random::InitState(line->seed);
    if (!line->ads.empty()) game::SimulatedAdNetwork::SetMode(line->ads);
    engine::AppPaths::SetContentPath(game::ShippedContentPath());
    engine::AppPaths::SetPersistentDataPath(line->dataDir.empty() ? DefaultDataDir() : std::filesystem::path(line->dataDir));
    const bool window = !line->headless && (HasDisplay() || !line->screenshot.empty());
    if (!window && !line->headless) std::printf("No display: playing headless with the autoplay bot\n");
    return window ? PlayInWindow(*line) : PlayHeadless(*line);
}
