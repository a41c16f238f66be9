#pragma once
#include <string>
#include <string_view>

namespace engine {

// Whether `text` is well-formed UTF-8: no overlong forms, surrogates or code points past U+10FFFF.
bool IsValidUtf8(std::string_view text);

// Appends the UTF-8 bytes of one code point (at most U+10FFFF).
void AppendUtf8(char32_t code, std::string& out);

}  // namespace engine
