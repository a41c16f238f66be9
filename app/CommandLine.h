#pragma once
#include <cstdint>
#include <optional>
#include <string>

// What the player or a script asked for on the command line.
struct CommandLine {
    bool headless = false;
    bool autoplay = false;
    int levels =
        0;  // levels to play before quitting, >= 1; 0 = not given: no limit (a window) or 5 (headless)
    uint64_t seed = 1;
    std::string dataDir;  // empty: the platform's folder for the game's data
    std::string screenshot;
    int frames = 0;   // frames before the screenshot, >= 1; 0 = not given
    int width = 540;  // window size in screen points, portrait by default
    int height = 960;
    std::string record;  // write the session's input here when it ends
    std::string replay;  // play this recorded input instead of the live one
    std::string ads;     // scripted ad outcomes: "watch", "skip" or "none"
    std::string rate;    // the bot's answer to the rate prompt: "later", "never", "rate" or "feedback"
    std::string botSkill;  // the bot's hand: "clumsy", "average" or "good"; empty: mixed
    std::string audioFile;  // write the mixed sound here as a WAV file
    std::string level;  // play only this level file instead of the shipped levels
    bool help = false;

    // Each flag's value follows it as `--flag value` or `--flag=value`. Null and a message in `error`
    // naming the rule for a flag that is unknown, lacks its value, cannot use it, or would be ignored.
    static std::optional<CommandLine> Parse(int argc, char** argv, std::string& error);
    // Every flag, one line each.
    static std::string Usage();
};
