#include "CommandLine.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace {

template <class Number>
bool ParseNumber(std::string_view text, Number& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

const char* CommandLine::Usage() {
    return "Usage: inkguard [flags]\n"
           "  --headless            no window: play with the autoplay bot and print one line per level\n"
           "  --autoplay            let the bot play (implied by --headless)\n"
           "  --levels N            levels to play before quitting\n"
           "  --seed N              seed of the random source (same seed, same run)\n"
           "  --data-dir DIR        folder for saved progress and logs\n"
           "  --screenshot FILE     write a PNG of the window after --frames frames, then quit\n"
           "  --frames N            frames to render before the screenshot\n"
           "  --record FILE         write this session's input to FILE (frames step 1/60 s so a replay is "
           "exact)\n"
           "  --replay FILE         play the input recorded in FILE, with its seed, screen size and frame "
           "step\n"
           "                        (start from the same saved progress, e.g. a fresh --data-dir)\n"
           "  --size WxH            window size in points (default 540x960)\n"
           "  --ads=MODE            scripted ad outcomes: watch, skip or none (the window otherwise waits "
           "for you)\n"
           "  --help                this text\n";
}

std::optional<CommandLine> CommandLine::Parse(int argc, char** argv, std::string& error) {
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) return nullptr;
            return argv[++i];
        };
        auto number = [&](auto& target) {
            const char* text = value();
            if (!text || !ParseNumber(std::string_view(text), target)) {
                error = std::string(flag) + " needs a whole number";
                return false;
            }
            return true;
        };
        if (flag == "--headless") {
            line.headless = true;
        } else if (flag == "--autoplay") {
            line.autoplay = true;
        } else if (flag == "--help" || flag == "-h") {
            line.help = true;
        } else if (flag == "--levels") {
            if (!number(line.levels)) return std::nullopt;
        } else if (flag == "--seed") {
            if (!number(line.seed)) return std::nullopt;
        } else if (flag == "--frames") {
            if (!number(line.frames)) return std::nullopt;
        } else if (flag == "--data-dir" || flag == "--screenshot" || flag == "--record" ||
                   flag == "--replay") {
            const char* text = value();
            if (!text) {
                error = std::string(flag) + " needs a value";
                return std::nullopt;
            }
            (flag == "--data-dir"     ? line.dataDir
             : flag == "--screenshot" ? line.screenshot
             : flag == "--record"     ? line.record
                                      : line.replay) = text;
        } else if (flag == "--size") {
            const char* text = value();
            const std::string_view size = text ? text : "";
            const size_t x = size.find('x');
            if (x == std::string_view::npos || !ParseNumber(size.substr(0, x), line.width) ||
                !ParseNumber(size.substr(x + 1), line.height) || line.width <= 0 || line.height <= 0) {
                error = "--size needs a width and a height, such as 720x1280";
                return std::nullopt;
            }
        } else if (flag.starts_with("--ads=")) {
            line.ads = flag.substr(6);
            if (line.ads != "watch" && line.ads != "skip" && line.ads != "none") {
                error = "--ads must be watch, skip or none";
                return std::nullopt;
            }
        } else {
            error = "unknown flag " + std::string(flag);
            return std::nullopt;
        }
    }
    return line;
}
