#pragma once
#include <cstdint>
#include <string>

namespace game {

// The part of a level before and during the fight.
enum class GamePhase : int32_t { DRAW_CHARACTER = 0, DRAW_WEAPON = 1, RIGGING = 2, PLAYING = 3 };

// How the drawn strokes are hung on the skeleton: automatically, or by the player's body markers.
enum class DrawMode : int32_t { FREE = 0, RIGGING = 2 };

// "DRAW_CHARACTER", ...: the phase as the console names it.
inline std::string PhaseName(GamePhase phase) {
    switch (phase) {
        case GamePhase::DRAW_CHARACTER:
            return "DRAW_CHARACTER";
        case GamePhase::DRAW_WEAPON:
            return "DRAW_WEAPON";
        case GamePhase::RIGGING:
            return "RIGGING";
        case GamePhase::PLAYING:
            return "PLAYING";
    }
    return "UNKNOWN";
}

// "draw_character", ...: the phase as analytics name it.
inline std::string AnalyticsPhaseName(GamePhase phase) {
    std::string name = PhaseName(phase);
    for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return name;
}

}  // namespace game
