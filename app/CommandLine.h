#pragma once
#include <cstdint>
#include <optional>
#include <string>

// What the player or a script asked for on the command line.
struct CommandLine {
    bool headless = false;
    bool autoplay = false;
    int levels = 0;  // levels to play before quitting; 0 = no limit (a window) or 5 (headless)
    uint64_t seed = 1;
    std::string dataDir;  // empty: the platform's folder for the game's data
    std::string screenshot;
    int frames = 0;
    int width = 540;  // window size in screen points, portrait by default
    int height = 960;
    std::string record;  // write the session's input here when it ends
    std::string replay;  // play this recorded input instead of the live one
    std::string ads;     // scripted ad outcomes: "watch", "skip" or "none"
    bool help = false;

    // Null and a message in `error` for a flag that is unknown or lacks its value.
    static std::optional<CommandLine> Parse(int argc, char** argv, std::string& error);
    static const char* Usage();
};
