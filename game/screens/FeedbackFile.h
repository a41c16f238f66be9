#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace game {

// The players' feedback, kept as plain text in the persistent data folder: one line per message, appended,
// never rewritten. The file has a size cap; once a message would pass it, new messages are refused and
// the ones already kept stay as they are.
class FeedbackFile {
public:
    static constexpr const char* kFileName = "feedback.txt";
    // Bytes of one message's text, after its line breaks and other control characters became spaces.
    static constexpr size_t kMaxTextBytes = 600;
    // Bytes of the whole file: some hundred messages, far beyond what one player writes.
    static constexpr uintmax_t kMaxFileBytes = 64 * 1024;

    enum class Result {
        Saved,
        Empty,        // nothing but spaces
        NotText,      // not UTF-8
        TooLong,      // more than kMaxTextBytes
        Full,         // the file would pass kMaxFileBytes
        WriteFailed,  // the file could not be written (the file is left as it was)
    };

    // Appends "level N | version V | text" as one line.
    [[nodiscard]] static Result Append(std::string_view text, int level);
    static std::filesystem::path path();
    // The line a message becomes (without its line break), or empty when the text has nothing to keep.
    static std::string Line(std::string_view text, int level);
    static const char* Describe(Result result);
};

}  // namespace game
