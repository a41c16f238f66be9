#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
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
#include "engine/storage/PlayerPrefs.h"
#include "framework/DbManager.h"
#include "services/SimulatedAdNetwork.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "app/web/BrowserPage.h"
#endif

namespace {

// Ends the input and prints the reason if that fails. Both play functions turn false into exit
// status 1, even when the run itself went well.
bool Finish(AttachedInput& input) {
    std::string error;
    if (input.Finish(error)) return true;
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
}

std::filesystem::path DefaultDataDir() {
#ifdef __EMSCRIPTEN__
    return "/data";  // the page keeps it in the browser's storage
#else
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "inkguard";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "inkguard";
    return std::filesystem::temp_directory_path() / "inkguard";
#endif
}

// Flushes after each line, because stdout is buffered in blocks when it goes to a pipe or file and
// progress would otherwise show up late.
void PrintReport(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// A value that Parse cannot turn into an answer counts as Later.
RatePromptAnswerer::Answer RateAnswer(const CommandLine& line) {
    return RatePromptAnswerer::Parse(line.rate).value_or(RatePromptAnswerer::Answer::Later);
}

SteeringPlayer::Settings Steering(const CommandLine& line) {
    return {.hand = HandSkillNamed(line.botSkill).value_or(HandSkill::Mixed)};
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
    AutoplayBot bot({.steering = Steering(line),
                     .levels = line.levels > 0 ? line.levels : 5,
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

#ifdef __EMSCRIPTEN__
constexpr bool kBrowser = true;
#else
constexpr bool kBrowser = false;
#endif

// SDL_VIDEODRIVER counts as a display too: whoever sets it has chosen how SDL should draw. An
// empty value counts as unset.
bool HasDisplay() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        if (const char* value = std::getenv(variable); value && *value) return true;
    return false;
}

// What a game in a window holds while it runs. In the browser it outlives main(), which returns to let the
// page's frame callback run it.
struct WindowGame {
    explicit WindowGame(engine::WorldOptions options) : world(options) {}
    engine::World world;
    std::optional<AutoplayBot> bot;
    const engine::InputRecording* replay = nullptr;
    std::optional<AttachedInput> input;  // after the world: it ends first
    std::optional<game::WindowRun> run;
};

std::unique_ptr<WindowGame> StartWindowGame(const CommandLine& line, InputSession& session,
                                            std::unique_ptr<engine::WavFile> audio) {
    // A screenshot needs no screen: Mesa draws offscreen.
    if (!kBrowser && !HasDisplay()) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Without a scripted outcome the player decides: ads wait for their close control. The bot cannot close
    // them, so it keeps the scripted default.
    if (line.ads.empty() && !line.autoplay) game::SimulatedAdNetwork::SetInteractive(true);
    // Screenshot, recorded and replayed runs are reproducible: fixed frames and a clock that follows them.
    const bool screenshot = !line.screenshot.empty();
    // So is the browser's autoplay: a seed plays there the game it plays headless.
    const bool fixed = screenshot || session.fixedFrames() || (kBrowser && line.autoplay);
    auto play = std::make_unique<WindowGame>(engine::WorldOptions{.wallClock = !fixed});
    engine::Audio::Start(true, std::move(audio));
    game::StartGame(play->world);
    game::WindowRunOptions options;
    if (fixed) options.fixedFrameSeconds = session.frameSeconds();
    options.width = line.width;
    options.height = line.height;
    options.frames = line.frames > 0 ? line.frames : (screenshot ? 60 : 0);
    play->replay = session.replay();
    if (const engine::InputRecording* replay = play->replay) {
        // The recorded window, so that the recorded pointer positions land where they did.
        const bool hadWindow = replay->windowWidth > 0;
        options.width = hadWindow ? replay->windowWidth : replay->screenWidth;
        options.height = hadWindow ? replay->windowHeight : replay->screenHeight;
        if (line.frames <= 0 && replay->frameCount > 0) options.frames = static_cast<int>(replay->frameCount);
    }
    options.screenshotPath = line.screenshot;
    if (line.autoplay) {
        play->bot.emplace(
            AutoplayBot::Settings{.steering = Steering(line),
                                  .levels = line.levels > 0 ? line.levels : std::numeric_limits<int>::max(),
                                  .seed = session.seed(),
                                  .replaying = session.replay() != nullptr,
                                  .rate = RateAnswer(line)},
            PrintReport);
        options.afterStep = [bot = &*play->bot] {
            bot->Tick();
            if (!bot->error().empty()) std::fprintf(stderr, "%s\n", bot->error().c_str());
            return !bot->finished() && bot->error().empty();
        };
    }
    play->input.emplace(session.Attach(play->world, options.width, options.height));
    play->run.emplace(play->world, options);
    return play;
}

// After the last frame: the run's status, or 1 when its recording could not be written.
int FinishWindowGame(WindowGame& play) {
    const engine::InputRecording* replay = play.replay;
    if (replay && (play.world.screenWidth() != replay->screenWidth ||
                   play.world.screenHeight() != replay->screenHeight))
        std::fprintf(stderr, "The replay ran on a %dx%d screen, recorded on %dx%d: positions may not match\n",
                     play.world.screenWidth(), play.world.screenHeight(), replay->screenWidth,
                     replay->screenHeight);
    return Finish(*play.input) ? play.run->status() : 1;
}

#ifdef __EMSCRIPTEN__
bool browserLoopRunning = false;

void BrowserFrame(void* running) {
    auto* play = static_cast<WindowGame*>(running);
    if (play->run->Frame()) return;
    emscripten_cancel_main_loop();
    const int status = FinishWindowGame(*play);
    delete play;
    BrowserPage::Ended(status);
}
#endif

int PlayInWindow(const CommandLine& line, InputSession& session, std::unique_ptr<engine::WavFile> audio) {
    std::unique_ptr<WindowGame> play = StartWindowGame(line, session, std::move(audio));
#ifdef __EMSCRIPTEN__
    // The browser calls each frame when it draws; main() returns meanwhile.
    if (play->run->ok()) {
        browserLoopRunning = true;
        emscripten_set_main_loop_arg(BrowserFrame, play.release(), 0, false);
    }
    return play ? FinishWindowGame(*play) : 0;
#else
    game::RunToEnd(*play->run);
    return FinishWindowGame(*play);
#endif
}

int Run(int argc, char** argv) {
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
    // A file-size limit (ulimit -f) would end the game at its first long write; the write fails instead,
    // and a failed save says so.
    std::signal(SIGXFSZ, SIG_IGN);
    // Static: in the browser the game runs on after main() has returned.
    static InputSession session;
    if (!session.Open(*line, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // Errors on the terminal (the browser's console: every line); the whole console in the data folder
    // (in the browser, beside it: the browser's storage keeps only progress). Nothing in the game reads the
    // console back, so only the last lines stay in memory (a long session would otherwise hold thousands).
    engine::Log::SetEcho(true, kBrowser ? engine::LogLevel::Info : engine::LogLevel::Error);
    engine::Log::KeepLines(1000);
    engine::Application::SetDevelopmentBuild(INKGUARD_DEVELOPMENT_BUILD);
    engine::Application::SetVersion(game::DbManager::kAppVersion);
    engine::Random::InitState(session.seed());
    if (!line->ads.empty()) game::SimulatedAdNetwork::SetMode(line->ads);
    engine::AppPaths::SetContentPath(game::ShippedContentPath());
    if (!line->level.empty()) {
        std::error_code missing;
        if (!std::filesystem::is_regular_file(line->level, missing)) {
            std::fprintf(stderr, "--level: there is no level file %s\n", line->level.c_str());
            return 2;
        }
        game::PlayOnlyLevelFile(line->level);
    }
    engine::AppPaths::SetPersistentDataPath(dataDir);
    const std::filesystem::path console =
        (kBrowser ? "/tmp" : dataDir) / std::filesystem::path("console.log");
    if (!engine::Log::WriteTo(console.string()))
        engine::Log::Error("The console cannot be written to " + console.string());
#ifdef __EMSCRIPTEN__
    BrowserPage::WriteSavesThrough();
#endif
    // A store that exists but cannot be read may hold all the player's progress: never play over it.
    engine::PlayerPrefs::Open(dataDir / "prefs.json");
    if (!engine::PlayerPrefs::unreadable().empty()) {
        std::fprintf(
            stderr,
            "Progress cannot be loaded: move the file away or choose another folder with --data-dir\n");
        return 1;
    }
    const bool window = !line->headless && (kBrowser || HasDisplay() || !line->screenshot.empty());
    if (!window && !line->headless) std::printf("No display: playing headless with the autoplay bot\n");
    if (window) return PlayInWindow(*line, session, std::move(audio));
    int status = PlayHeadless(*line, session, std::move(audio));
    // The store writes its last changes as the world ends; a run that kept nothing must not look fine.
    if (engine::PlayerPrefs::saveFailed()) {
        std::fprintf(stderr, "Progress could not be saved in %s during this run\n", dataDir.string().c_str());
        status = status ? status : 1;
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const int status = Run(argc, argv);
#ifdef __EMSCRIPTEN__
    // A game that plays goes on in the page's frame callback; one that could not start ends here.
    if (!browserLoopRunning) BrowserPage::Ended(status);
#endif
    return status;
}
