/*
 * Runs argument lists through CommandLine::Parse and checks either the filled-in settings or the
 * exact error text. The tests go through one helper that builds an argc/argv pair from strings and
 * hands back both the result and the message. Rejections are driven by a table, one test per row,
 * while acceptances run twice, once for each way of attaching a value to a flag. The last two
 * tests pin the defaults and hold the usage text and the parser to the same set of flags.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

// Keeps both outcomes of one parse together: an empty line means the arguments were refused, and
// error then says why.
struct Parsed {
    std::optional<CommandLine> line;
    std::string error;
};

// Takes the list by value because argv needs writable characters that stay alive during the call.
// With {"--levels", "5"} the parser sees argc 3: the program name, then the two arguments.
Parsed Parse(std::vector<std::string> arguments) {
    // The program name fills argv[0]. It has to go in before any pointer is taken, since inserting
    // moves the strings and would leave earlier pointers dangling.
    arguments.insert(arguments.begin(), "inkguard");
    std::vector<char*> argv;
    argv.reserve(arguments.size());
    // Looping by reference matters: data() of a copy would dangle as soon as that turn of the loop
    // ended.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    Parsed parsed;
    parsed.line = CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), parsed.error);
    return parsed;
}

struct BadCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits or underscores.
    const char* name;
    std::vector<std::string> arguments;
    std::string message;  // the whole message, so that the rule it names is checked too
};

// Failures show the case's name, not its bytes.
void PrintTo(const BadCase& bad, std::ostream* out) { *out << bad.name; }

class CommandLineRejects : public ::testing::TestWithParam<BadCase> {};

TEST_P(CommandLineRejects, WithAMessageNamingTheRule) {
    const Parsed parsed = Parse(GetParam().arguments);
    // A non-fatal check, so that the message is still compared, and shown, when a bad line is
    // wrongly accepted.
    EXPECT_FALSE(parsed.line);
    EXPECT_EQ(parsed.error, GetParam().message);
}

// These rules stand alone as the message when a flag has no value at all; Not() adds the value
// when there was one. The upper limit here is the largest 32-bit signed number, and the
// LevelsTooMany row is one above it.
const char* const kLevelsRule = "--levels needs a whole number from 1 to 2147483647, such as 5";
// The limit is 2^64 - 1, the largest unsigned 64-bit number. Zero is allowed here, unlike for
// levels and frames.
const char* const kSeedRule = "--seed needs a whole number from 0 to 18446744073709551615, such as 7";
const char* const kFramesRule = "--frames needs a whole number from 1 to 2147483647, such as 120";
const char* const kSizeRule = "--size needs a width and a height from 1 to 16384, such as 720x1280";

// Quoting the value keeps an empty one apart from a missing one: "--levels=" ends in (not ""),
// while a bare "--levels" gives the rule alone. Inside this namespace the plain name Not means
// this function, so the gmock matcher has to be written ::testing::Not.
std::string Not(const char* rule, const char* value) {
    return std::string(rule) + " (not \"" + value + "\")";
}

// The rows fix some less obvious choices. A following "--headless" is not taken as the value of
// --levels, but "-1" is, and is then refused by range. Flags that depend on another get that
// partner when their value is under test: the bad --frames rows pass --screenshot, so that the
// range message appears and not the one about the pair. A repeat counts across spellings, so
// "--levels 3 --levels=5" and "-h --help" are both given twice.
INSTANTIATE_TEST_SUITE_P(
    EveryFlag, CommandLineRejects,
    ::testing::ValuesIn(std::vector<BadCase>{
        {"UnknownFlag", {"--fast"}, "unknown flag --fast"},
        {"UnknownFlagWithValue", {"--fast=yes"}, "unknown flag --fast"},
        {"BareWord", {"headless"}, "unknown flag headless"},
        {"SwitchWithValue", {"--headless=yes"}, "--headless takes no value"},
        {"AutoplayWithValue", {"--autoplay=1"}, "--autoplay takes no value"},
        {"HelpWithValue", {"--help=all"}, "--help takes no value"},
        {"LevelsMissing", {"--levels"}, kLevelsRule},
        {"LevelsBeforeAnotherFlag", {"--levels", "--headless"}, kLevelsRule},
        {"LevelsNegative", {"--levels", "-1"}, Not(kLevelsRule, "-1")},
        {"LevelsZero", {"--levels=0"}, Not(kLevelsRule, "0")},
        {"LevelsWord", {"--levels", "five"}, Not(kLevelsRule, "five")},
        {"LevelsFraction", {"--levels", "2.5"}, Not(kLevelsRule, "2.5")},
        {"LevelsTooMany", {"--levels", "2147483648"}, Not(kLevelsRule, "2147483648")},
        {"LevelsEmpty", {"--levels="}, Not(kLevelsRule, "")},
        {"SeedNegative", {"--seed", "-5"}, Not(kSeedRule, "-5")},
        {"SeedTooLarge", {"--seed=18446744073709551616"}, Not(kSeedRule, "18446744073709551616")},
        {"SeedSpaces", {"--seed", " 7"}, Not(kSeedRule, " 7")},
        {"SeedMissing", {"--seed"}, kSeedRule},
        {"FramesZero", {"--screenshot", "s.png", "--frames", "0"}, Not(kFramesRule, "0")},
        {"FramesNegative", {"--screenshot", "s.png", "--frames=-3"}, Not(kFramesRule, "-3")},
        {"FramesWithoutScreenshot",
         {"--frames", "120"},
         "--frames counts the frames before --screenshot: give both, or neither"},
        {"SizeZeroWidth", {"--size", "0x960"}, Not(kSizeRule, "0x960")},
        {"SizeZeroHeight", {"--size=540x0"}, Not(kSizeRule, "540x0")},
        {"SizeNegative", {"--size", "-540x960"}, Not(kSizeRule, "-540x960")},
        {"SizeOneNumber", {"--size", "540"}, Not(kSizeRule, "540")},
        {"SizeTooLarge", {"--size", "16385x960"}, Not(kSizeRule, "16385x960")},
        {"SizeCapitalX", {"--size", "540X960"}, Not(kSizeRule, "540X960")},
        {"SizeThreeNumbers", {"--size", "540x960x2"}, Not(kSizeRule, "540x960x2")},
        {"SizeMissing", {"--size"}, kSizeRule},
        {"AdsUnknown", {"--ads", "always"}, "--ads needs watch, skip or none (not \"always\")"},
        {"AdsCapitals", {"--ads=Watch"}, "--ads needs watch, skip or none (not \"Watch\")"},
        {"AdsMissing", {"--ads"}, "--ads needs watch, skip or none"},
        {"RateUnknown", {"--rate", "maybe"}, "--rate needs later, never, rate or feedback (not \"maybe\")"},
        {"RateMissing", {"--rate"}, "--rate needs later, never, rate or feedback"},
        {"BotSkillUnknown", {"--headless", "--bot-skill", "expert"},
         "--bot-skill needs clumsy, average or good (not \"expert\")"},
        {"BotSkillWithoutBot", {"--bot-skill", "good"}, "--bot-skill sets the bot's hand: give --headless or --autoplay too"},
        {"BotSkillWithReplay",
         {"--headless", "--replay", "r.json", "--bot-skill", "clumsy"},
         "--bot-skill cannot change a --replay: the recorded touches are played"},
        {"DataDirMissing", {"--data-dir"}, "--data-dir needs a folder"},
        {"DataDirEmpty", {"--data-dir="}, "--data-dir needs a folder (not \"\")"},
        {"ScreenshotMissing", {"--screenshot", "--frames", "3"}, "--screenshot needs a file name"},
        {"RecordEmpty", {"--record="}, "--record needs a file name (not \"\")"},
        {"ReplayMissing", {"--replay"}, "--replay needs a file name"},
        {"LevelEmpty", {"--level="}, "--level needs a level file (not \"\")"},
        {"SeedWithReplay",
         {"--replay", "r.json", "--seed", "3"},
         "--seed cannot change a --replay: the recording's seed is used"},
        {"SizeWithReplay",
         {"--size", "720x1280", "--replay", "r.json"},
         "--size cannot change a --replay: the recorded window size is used"},
        {"SizeHeadless",
         {"--headless", "--size=720x1280"},
         "--size sets the window: there is none with --headless"},
        {"ValueGivenTwice", {"--levels", "3", "--levels=5"}, "--levels is given twice"},
        {"SwitchGivenTwice", {"--headless", "--headless"}, "--headless is given twice"},
        {"HelpSpelledBothWays", {"-h", "--help"}, "--help is given twice"},
    }),
    [](const auto& info) { return std::string(info.param.name); });

// The spellings `--flag value` and `--flag=value` read the same.
class CommandLineAccepts : public ::testing::TestWithParam<bool> {
protected:
    // With the parameter true, ("--levels", "12") becomes the single argument "--levels=12"; with
    // false it becomes two arguments. Callers therefore append whatever comes back without
    // assuming its length.
    std::vector<std::string> Flag(const std::string& name, const std::string& value) const {
        if (GetParam()) return {name + "=" + value};
        return {name, value};
    }
};

TEST_P(CommandLineAccepts, EveryValueInEitherSpelling) {
    // --bot-skill is refused without a bot, so the list starts with --autoplay. --headless would
    // not do, as it clashes with --size.
    std::vector<std::string> arguments = {"--autoplay"};
    for (const auto& [name, value] :
         std::vector<std::pair<std::string, std::string>>{{"--levels", "12"},
                                                          {"--seed", "18446744073709551615"},
                                                          {"--data-dir", "saves/a b"},
                                                          {"--screenshot", "shot.png"},
                                                          {"--frames", "1"},
                                                          {"--record", "in.json"},
                                                          {"--size", "16384x1"},
                                                          {"--ads", "skip"},
                                                          {"--rate", "never"},
                                                          {"--bot-skill", "clumsy"},
                                                          {"--level", "trials/a b.json"}}) {
        const std::vector<std::string> flag = Flag(name, value);
        arguments.insert(arguments.end(), flag.begin(), flag.end());
    }
    const Parsed parsed = Parse(arguments);
    // Must be fatal: the next line dereferences the optional, which is undefined when it is empty.
    // The parser's message is printed as the reason.
    ASSERT_TRUE(parsed.line) << parsed.error;
    const CommandLine& line = *parsed.line;
    EXPECT_TRUE(line.autoplay);
    EXPECT_FALSE(line.headless);
    EXPECT_EQ(line.levels, 12);
    EXPECT_EQ(line.seed, 18446744073709551615u);
    EXPECT_EQ(line.dataDir, "saves/a b");
    EXPECT_EQ(line.screenshot, "shot.png");
    EXPECT_EQ(line.frames, 1);
    EXPECT_EQ(line.record, "in.json");
    // "16384x1" tries the upper limit on the width and the lower one on the height in a single
    // value.
    EXPECT_EQ(line.width, 16384);
    EXPECT_EQ(line.height, 1);
    EXPECT_EQ(line.ads, "skip");
    EXPECT_EQ(line.rate, "never");
    EXPECT_EQ(line.botSkill, "clumsy");
    EXPECT_EQ(line.level, "trials/a b.json");
}

// --replay needs a test of its own because it cannot be combined with the --seed, --size and
// --bot-skill used above.
TEST_P(CommandLineAccepts, AHeadlessReplayAndTheSmallestValues) {
    std::vector<std::string> arguments = {"--headless"};
    for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{
             {"--levels", "1"}, {"--replay", "r.json"}, {"--ads", "none"}}) {
        const std::vector<std::string> flag = Flag(name, value);
        arguments.insert(arguments.end(), flag.begin(), flag.end());
    }
    const Parsed parsed = Parse(arguments);
    ASSERT_TRUE(parsed.line) << parsed.error;
    EXPECT_TRUE(parsed.line->headless);
    EXPECT_EQ(parsed.line->levels, 1);
    EXPECT_EQ(parsed.line->replay, "r.json");
    EXPECT_EQ(parsed.line->ads, "none");
}

// Bool() supplies false and then true, which the lambda names Space and Equals.
INSTANTIATE_TEST_SUITE_P(Spellings, CommandLineAccepts, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Equals" : "Space"; });

TEST(CommandLine, DefaultsWhenNothingIsGiven) {
    const Parsed parsed = Parse({});
    ASSERT_TRUE(parsed.line) << parsed.error;
    // Zero is refused when typed, so this default cannot be confused with a number the user gave.
    EXPECT_EQ(parsed.line->levels, 0);
    EXPECT_EQ(parsed.line->seed, 1u);
    EXPECT_EQ(parsed.line->width, 540);
    EXPECT_EQ(parsed.line->height, 960);
    EXPECT_TRUE(parsed.line->ads.empty());
    EXPECT_TRUE(parsed.line->rate.empty());
    EXPECT_TRUE(Parse({"-h"}).line->help);
}

TEST(CommandLine, UsageListsEveryFlagThatParses) {
    const std::string usage = CommandLine::Usage();
    for (const char* flag :
         {"--headless", "--autoplay", "--levels N", "--seed N", "--data-dir DIR", "--screenshot FILE",
          "--frames N", "--record FILE", "--replay FILE", "--size WxH", "--ads MODE", "--rate ANSWER",
          "--bot-skill HAND", "--level FILE", "--help"}) {
        // The spaces on both sides make the match a whole entry: two of indent before the flag,
        // and one after its placeholder, so that "--seed N" would not be satisfied by a longer
        // word starting with N.
        EXPECT_THAT(usage, ::testing::HasSubstr(std::string("  ") + flag + " ")) << flag;
    }
    // And every flag the usage names is one the parser knows.
    for (size_t at = usage.find("\n  --"); at != std::string::npos; at = usage.find("\n  --", at + 1)) {
        // The match starts at the newline, so at + 3 skips it and the two spaces of indent to land
        // on the first dash. For "\n  --levels N" the next space ends the name, giving "--levels".
        const size_t end = usage.find(' ', at + 3);
        const std::string name = usage.substr(at + 3, end - at - 3);
        // A flag that needs a value still fails when passed alone, but with its own rule, such as
        // "--levels needs...". Only the unknown-flag message counts against it, so switches and
        // value flags can share this check.
        EXPECT_THAT(Parse({name}).error, ::testing::Not(::testing::StartsWith("unknown flag"))) << name;
    }
}

}  // namespace
