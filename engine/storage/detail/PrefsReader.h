#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine::detail {

// What could be read from the text of a key-value store file.
struct PrefsContents {
    std::map<std::string, int32_t, std::less<>> ints;
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, std::string, std::less<>> strings;
    // One short description per entry that was dropped or changed (unreadable, out of range), and of any
    // damage to the file as a whole; empty when the file was read exactly as written.
    std::vector<std::string> problems;
    // False when the text is not a JSON object read to its end (cut short, not JSON, another kind of
    // value): only the entries complete before the damage are kept.
    bool wellFormed = true;

    size_t entryCount() const { return ints.size() + floats.size() + strings.size(); }
};

// Reads {"ints": {...}, "floats": {...}, "strings": {...}} entry by entry: a value of the wrong type, out
// of its type's range (clamped) or nested under an entry drops or changes that entry alone. Never
// recurses and builds nothing deeper than the entries, so no nesting in the text can exhaust the stack.
PrefsContents ReadPrefs(std::string_view text);

}  // namespace engine::detail
