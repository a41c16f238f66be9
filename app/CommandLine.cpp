/*
 * Turns argv into a CommandLine and prints the help, both from one table, kFlags, whose rows hold
 * a flag's name, its texts and the function that reads its value. Parse splits an argument into
 * name and value, looks up the row with Find, hands the value to the row's reader and, after the
 * last argument, lets CheckTogether refuse combinations that make no sense. The first problem ends
 * the parse with a message and no CommandLine, so half-read settings do not reach the caller.
 * Usage walks the same table, so a new row is parsed and listed without further code.
 */
#include "CommandLine.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <set>
#include <string_view>

namespace {

// Digits only, the whole text, inside [low, high].
template <class Number>
bool ParseNumber(std::string_view text, Number low, Number high, Number& value) {
    // from_chars skips no spaces and accepts no plus sign, and for an unsigned type no minus sign
    // either. It stops at the first character that does not fit, so "5x" parses as 5 with end on
    // the x, and the comparison with the text's end refuses it. A number too large for the type
    // comes back as an error. The caller's value is written only after all checks pass.
    Number parsed{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return false;
    if (parsed < low || parsed > high) return false;
    value = parsed;
    return true;
}

// The help rules spell this limit out as 2147483647, and kMaxWindowSide as 16384; those texts must
// change along with the constants.
constexpr int kMaxCount = std::numeric_limits<int>::max();
// Window sides in points; far beyond any display, small enough for any GL driver's limits.
constexpr int kMaxWindowSide = 16384;

// Reads a flag's value into the command line; false when the value breaks the flag's rule.
using Reader = bool (*)(std::string_view value, CommandLine& line);

// One row of the flag table. The views point at string literals, which live as long as the
// program, so names taken from a row can be kept freely.
struct Flag {
    std::string_view name;
    std::string_view valueName;  // empty: a switch, which takes no value
    std::string_view help;
    std::string_view rule;  // said when the value is missing or unusable
    // A plain function pointer, so the lambdas in the table cannot capture anything; all they know
    // comes in through the two parameters.
    Reader read;
};

bool ReadPath(std::string_view value, std::string& target) {
    // An empty path, as in --record=, is refused because an empty string in CommandLine stands for
    // a flag that was not given.
    if (value.empty()) return false;
    target = value;
    return true;
}

// Usage lists the flags in this order. A row with an empty valueName is a switch: its reader gets
// an empty view and its rule is never printed.
const Flag kFlags[] = {
    {"--headless", "", "no window: play with the autoplay bot and print one line per level", "",
     [](std::string_view, CommandLine& line) { return line.headless = true; }},
    {"--autoplay", "", "let the bot play (implied by --headless)", "",
     [](std::string_view, CommandLine& line) { return line.autoplay = true; }},
    {"--levels", "N", "levels to play before quitting (headless: 5; the window's bot: no limit)",
     "a whole number from 1 to 2147483647, such as 5",
     [](std::string_view value, CommandLine& line) { return ParseNumber(value, 1, kMaxCount, line.levels); }},
    {"--seed", "N", "seed of the random source (same seed, same run)",
     "a whole number from 0 to 18446744073709551615, such as 7",
     [](std::string_view value, CommandLine& line) {
         // The type is spelled out because the literal 0 is an int and the upper limit a uint64_t,
         // from which the template could not deduce one Number.
         return ParseNumber<uint64_t>(value, 0, std::numeric_limits<uint64_t>::max(), line.seed);
     }},
    {"--data-dir", "DIR", "folder for saved progress and logs (default ~/.local/share/inkguard)", "a folder",
     [](std::string_view value, CommandLine& line) { return ReadPath(value, line.dataDir); }},
    {"--screenshot", "FILE", "write a PNG of the window after --frames frames (default 60), then quit",
     "a file name",
     [](std::string_view value, CommandLine& line) { return ReadPath(value, line.screenshot); }},
    {"--frames", "N", "frames to show before the screenshot (with --screenshot)",
     "a whole number from 1 to 2147483647, such as 120",
     [](std::string_view value, CommandLine& line) { return ParseNumber(value, 1, kMaxCount, line.frames); }},
    {"--record", "FILE", "write this session's input to FILE (frames step 1/60 s so a replay is exact)",
     "a file name", [](std::string_view value, CommandLine& line) { return ReadPath(value, line.record); }},
    {"--replay", "FILE",
     "play the input recorded in FILE, with its seed, screen size and frame step\n"
     "(start from the same saved progress, e.g. a fresh --data-dir)",
     "a file name", [](std::string_view value, CommandLine& line) { return ReadPath(value, line.replay); }},
    {"--size", "WxH", "window size in points (default 540x960; fitted to the display, keeping its shape)",
     "a width and a height from 1 to 16384, such as 720x1280",
     [](std::string_view value, CommandLine& line) {
         // Splits at the first x: "720x1280" gives 720 and 1280, while in "720x1280x2" the second
         // part is "1280x2", which ParseNumber refuses. A good width with a bad height leaves the
         // width stored, which does no harm because Parse then drops the whole line.
         const size_t x = value.find('x');
         return x != std::string_view::npos &&
                ParseNumber(value.substr(0, x), 1, kMaxWindowSide, line.width) &&
                ParseNumber(value.substr(x + 1), 1, kMaxWindowSide, line.height);
     }},
    {"--ads", "MODE", "scripted ad outcomes: watch, skip or none (the window otherwise waits for you)",
     "watch, skip or none",
     [](std::string_view value, CommandLine& line) {
         // The comparison is exact, so "Watch" is refused. A new mode has to be added here and in
         // the row's two texts.
         if (value != "watch" && value != "skip" && value != "none") return false;
         line.ads = value;
         return true;
     }},
    {"--rate", "ANSWER", "the bot's answer to the rate prompt: later (default), never, rate or feedback",
     "later, never, rate or feedback",
     [](std::string_view value, CommandLine& line) {
         if (value != "later" && value != "never" && value != "rate" && value != "feedback") return false;
         line.rate = value;
         return true;
     }},
    {"--bot-skill", "HAND",
     "the bot's hand: clumsy, average or good (default: a skill drawn anew each level)",
     "clumsy, average or good",
     [](std::string_view value, CommandLine& line) {
         if (value != "clumsy" && value != "average" && value != "good") return false;
         line.botSkill = value;
         return true;
     }},
    {"--audio-file", "FILE",
     "write the game's sound to FILE as a WAV, sample for sample what was played\n"
     "(headless: the sound the frames made, the same for the same run)",
     "a file name", [](std::string_view value, CommandLine& line) { return ReadPath(value, line.audioFile); }},
    {"--level", "FILE",
     "play only this level file, over and over, instead of the shipped levels (with a fresh\n"
     "--data-dir: it counts as levels played); content/trials/crowd-30.json is a fight with 30 enemies",
     "a level file", [](std::string_view value, CommandLine& line) { return ReadPath(value, line.level); }},
    {"--help", "", "this text (also -h)", "",
     [](std::string_view, CommandLine& line) { return line.help = true; }},
};

// Matches the whole name, so --level and --levels stay apart and abbreviations are unknown flags.
// The result points into kFlags, or is null when no row fits.
const Flag* Find(std::string_view name) {
    if (name == "-h") name = "--help";
    for (const Flag& flag : kFlags)
        if (flag.name == name) return &flag;
    return nullptr;
}

// Flags that would be silently ignored in the company of others.
bool CheckTogether(const std::set<std::string_view>& given, std::string& error) {
    // The error must be empty on entry, since the result is read from whether a rule filled it.
    // The rules form one chain and the first that applies gives the message: --bot-skill with
    // --replay but no bot flag is told about the missing bot flag first.
    auto has = [&](std::string_view name) { return given.contains(name); };
    if (has("--frames") && !has("--screenshot"))
        error = "--frames counts the frames before --screenshot: give both, or neither";
    else if (has("--seed") && has("--replay"))
        error = "--seed cannot change a --replay: the recording's seed is used";
    else if (has("--size") && has("--replay"))
        error = "--size cannot change a --replay: the recorded window size is used";
    else if (has("--bot-skill") && !has("--headless") && !has("--autoplay"))
        error = "--bot-skill sets the bot's hand: give --headless or --autoplay too";
    else if (has("--bot-skill") && has("--replay"))
        error = "--bot-skill cannot change a --replay: the recorded touches are played";
    else if (has("--size") && has("--headless"))
        error = "--size sets the window: there is none with --headless";
    return error.empty();
}

}  // namespace

std::string CommandLine::Usage() {
    std::string text =
        "Usage: inkguard [flags]   (a value follows its flag as --flag VALUE or --flag=VALUE)\n";
    // Help texts start at this column. "  --screenshot FILE" is 19 characters long and gets 5
    // spaces; a head of 24 or more would still get one space, through the size() + 1 below.
    constexpr size_t kColumn = 24;
    for (const Flag& flag : kFlags) {
        std::string head = "  " + std::string(flag.name);
        if (!flag.valueName.empty()) head += " " + std::string(flag.valueName);
        head.resize(std::max(kColumn, head.size() + 1), ' ');
        std::string_view help = flag.help;
        // A newline in a help text starts a continuation line. The head is printed on the first
        // line only and then replaced by blanks, so the rest lines up under the column.
        for (size_t newline; (newline = help.find('\n')) != std::string_view::npos;) {
            text += head + std::string(help.substr(0, newline)) + "\n";
            head.assign(kColumn, ' ');
            help.remove_prefix(newline + 1);
        }
        text += head + std::string(help) + "\n";
    }
    return text;
}

std::optional<CommandLine> CommandLine::Parse(int argc, char** argv, std::string& error) {
    CommandLine line;
    std::set<std::string_view> given;
    // Starts at 1 because argv[0] is the program's own name.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // For "--levels=5" equals is 8, the name "--levels" and the value "5". Without an equals
        // sign it is npos, and substr(0, npos) returns the whole argument.
        const size_t equals = argument.starts_with("--") ? argument.find('=') : std::string_view::npos;
        const std::string_view name = argument.substr(0, equals);
        const Flag* flag = Find(name);
        if (!flag) {
            error = "unknown flag " + std::string(name);
            return std::nullopt;
        }
        const std::string flagName(flag->name);
        // The later of two would win without a word, and the earlier was surely meant too.
        if (!given.insert(flag->name).second) {
            error = flagName + " is given twice";
            return std::nullopt;
        }
        if (flag->valueName.empty()) {
            if (equals != std::string_view::npos) {
                error = flagName + " takes no value";
                return std::nullopt;
            }
            // The result can be ignored: the readers of switches only set a bool and return true.
            flag->read({}, line);
            continue;
        }
        std::string_view value;
        // An empty value after the equals sign still goes to the reader, which refuses it: --seed=
        // ends in the message with (not "").
        if (equals != std::string_view::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < argc && !std::string_view(argv[i + 1]).starts_with("--")) {
            // Takes the next argument and steps over it, so the loop does not read it as a flag.
            // An argument that begins with two dashes is not taken as a value, so --record
            // --headless reports a missing value; a file with such a name has to be given with an
            // equals sign. A single dash passes: --seed -5 reaches ParseNumber and fails there.
            value = argv[++i];
        } else {
            error = flagName + " needs " + std::string(flag->rule);
            return std::nullopt;
        }
        if (!flag->read(value, line)) {
            error = flagName + " needs " + std::string(flag->rule) + " (not \"" + std::string(value) + "\")";
            return std::nullopt;
        }
    }
    // Checked after the loop, so the order in which the flags were typed does not matter.
    if (!CheckTogether(given, error)) return std::nullopt;
    return line;
}
