#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "AutoplayBot.h"
#include "CommandLine.h"
#include "DataFolder.h"
#include "HeadlessRun.h"
#include "InputSession.h"
#include "WindowRun.h"
#include "content/ContentPaths.h"
#include "content/scenes/Scenes.h"
#include "engine/audio/Audio.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/storage/AppPaths.h"
#include "framework/DbManager.h"
#include "services/SimulatedAdNetwork.h"

namespace {

bool Finish(AttachedInput& input) {
    std::string error;
    if (input.Finish(error)) return true;
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
}

std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "inkguard";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "inkguard";
    return std::filesystem::temp_directory_path() / "inkguard";
}

void PrintReport(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

RatePromptAnswerer::Answer RateAnswer(const CommandLine& line) {
    return RatePromptAnswerer::Parse(line.rate).value_or(RatePromptAnswerer::Answer::Later);
}

// Opened before play, so that a file that cannot be written stops the run before it starts.
std::unique_ptr<engine::WavFile> OpenAudioFile(const CommandLine& line, std::string& error) {
    if (line.audioFile.empty()) return nullptr;
    auto file = std::make_unique<engine::WavFile>();
    std::string reason;
    if (!file->Open(line.audioFile, engine::Audio::kSampleRate, reason)) {
        error = "The sound cannot be written to " + line.audioFile + " (" + reason + ")";
        return nullptr;
    }
    return file;
}

int PlayHeadless(const CommandLine& line, InputSession& session, std::unique_ptr<engine::WavFile> audio) {
    const engine::InputRecording* replay = session.replay();
    engine::World world(replay ? engine::WorldOptions{.screenWidth = replay->screenWidth,
                                                      .screenHeight = replay->screenHeight}
                               : engine::WorldOptions{});
    // No device: the mixer follows the frames, into the file when one was asked for.
    engine::Audio::Start(false, std::move(audio));
    game::StartGame(world);
    AttachedInput input = session.Attach(world, 0, 0);
    AutoplayBot bot({.levels = line.levels > 0 ? line.levels : 5,
                     .seed = session.seed(),
                     .replaying = replay != nullptr,
                     .rate = RateAnswer(line)},
                    PrintReport);
    // Enough frames for every level to finish; a stuck level ends the run instead of hanging it.
    const int64_t frameLimit = static_cast<int64_t>(line.levels > 0 ? line.levels : 5) * 60 * 120;
    const HeadlessRun run = HeadlessRun::Play(world, bot, session.frameSeconds(), frameLimit);
    engine::Log::Info(run.Summary());
    int status = 0;
    if (!bot.error().empty()) {
        std::fprintf(stderr, "%s\n", bot.error().c_str());
        status = 1;
    } else if (!bot.finished()) {
        std::fprintf(stderr, "The autoplay run stopped: a level did not finish\n");
        status = 1;
    }
    return Finish(input) ? status : 1;
}

bool HasDisplay() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        if (const char* value = std::getenv(variable); value && *value) return true;
    return false;
}

int PlayInWindow(const CommandLine& line, InputSession& session, std::unique_ptr<engine::WavFile> audio) {
    // A screenshot needs no screen: Mesa draws offscreen.
    if (!HasDisplay()) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Without a scripted outcome the player decides: ads wait for their close control. The bot cannot close
    // them, so it keeps the scripted default.
    if (line.ads.empty() && !line.autoplay) game::SimulatedAdNetwork::SetInteractive(true);
    // Screenshot, recorded and replayed runs are reproducible: fixed frames and a clock that follows them.
    const bool screenshot = !line.screenshot.empty();
    const bool fixed = screenshot || session.fixedFrames();
    engine::World world({.wallClock = !fixed});
    engine::Audio::Start(true, std::move(audio));
    game::StartGame(world);
    game::WindowRunOptions options;
    if (fixed) options.fixedFrameSeconds = session.frameSeconds();
    options.width = line.width;
    options.height = line.height;
    options.frames = line.frames > 0 ? line.frames : (screenshot ? 60 : 0);
    const engine::InputRecording* replay = session.replay();
    if (replay) {
        // The recorded window, so that the recorded pointer positions land where they did.
        const bool hadWindow = replay->windowWidth > 0;
        options.width = hadWindow ? replay->windowWidth : replay->screenWidth;
        options.height = hadWindow ? replay->windowHeight : replay->screenHeight;
        if (line.frames <= 0 && replay->frameCount > 0) options.frames = static_cast<int>(replay->frameCount);
    }
    options.screenshotPath = line.screenshot;
    std::optional<AutoplayBot> bot;
    if (line.autoplay) {
        bot.emplace(
            AutoplayBot::Settings{.levels = line.levels > 0 ? line.levels : std::numeric_limits<int>::max(),
                                  .seed = session.seed(),
                                  .replaying = session.replay() != nullptr,
                                  .rate = RateAnswer(line)},
            PrintReport);
        options.afterStep = [&bot] {
            bot->Tick();
            if (!bot->error().empty()) std::fprintf(stderr, "%s\n", bot->error().c_str());
            return !bot->finished() && bot->error().empty();
        };
    }
    AttachedInput input = session.Attach(world, options.width, options.height);
    const int status = game::RunInWindow(world, options);
    if (replay &&
        (world.screenWidth() != replay->screenWidth || world.screenHeight() != replay->screenHeight))
        std::fprintf(stderr, "The replay ran on a %dx%d screen, recorded on %dx%d: positions may not match\n",
                     world.screenWidth(), world.screenHeight(), replay->screenWidth, replay->screenHeight);
    return Finish(input) ? status : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto line = CommandLine::Parse(argc, argv, error);
    if (!line) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), CommandLine::Usage().c_str());
        return 2;
    }
    if (line->help) {
        std::printf("%s", CommandLine::Usage().c_str());
        return 0;
    }
    // Playing on while nothing is saved would lose the player's progress and bury the cause in repeated
    // save errors: say it once and stop.
    const std::filesystem::path dataDir =
        line->dataDir.empty() ? DefaultDataDir() : std::filesystem::path(line->dataDir);
    if (!PrepareDataFolder(dataDir, error)) {
        std::fprintf(stderr, "Progress cannot be saved in %s (%s): choose another folder with --data-dir\n",
                     dataDir.string().c_str(), error.c_str());
        return 1;
    }
    auto audio = OpenAudioFile(*line, error);
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    InputSession session;
    if (!session.Open(*line, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // Errors on the terminal; the whole console in the data folder. Nothing in the game reads the console
    // back, so only the last lines stay in memory (a long session would otherwise hold thousands).
    engine::Log::SetEcho(true, engine::LogLevel::Error);
    engine::Log::KeepLines(1000);
    engine::Application::SetDevelopmentBuild(INKGUARD_DEVELOPMENT_BUILD);
    engine::Application::SetVersion(game::DbManager::kAppVersion);
    engine::Random::InitState(session.seed());
    if (!line->ads.empty()) game::SimulatedAdNetwork::SetMode(line->ads);
    engine::AppPaths::SetContentPath(game::ShippedContentPath());
    engine::AppPaths::SetPersistentDataPath(dataDir);
    if (!engine::Log::WriteTo((dataDir / "console.log").string()))
        engine::Log::Error("The console cannot be written to " + (dataDir / "console.log").string());
    const bool window = !line->headless && (HasDisplay() || !line->screenshot.empty());
    if (!window && !line->headless) std::printf("No display: playing headless with the autoplay bot\n");
    return window ? PlayInWindow(*line, session, std::move(audio)) : PlayHeadless(*line, session, std::move(audio));
}
