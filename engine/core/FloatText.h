#pragma once
#include <charconv>

namespace engine {

// Floats to and from text exactly as std::from_chars and std::to_chars do (plain form: the shortest text
// that reads back as the same float; no locale, no leading '+' or blanks). Emscripten's libc++ deletes
// those overloads for floating point, so the game goes through these on every build.
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value);
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value);
std::to_chars_result FloatToChars(char* first, char* last, float value);

}  // namespace engine
