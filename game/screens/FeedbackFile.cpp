/*
 * Appends players' messages to a capped text file, one line each, and reports the outcome as a
 * Result instead of throwing for a refused message. Append checks the raw text, flattens it,
 * checks its length, builds the line and compares the file's size with the cap before it opens the
 * file. If the write fails, the size taken beforehand is used to cut the file back.
 */
#include "game/screens/FeedbackFile.h"

#include <fstream>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Utf8.h"
#include "engine/storage/AppPaths.h"

namespace game {
namespace {

// Control characters would break the one-line-per-message shape; they read as spaces.
std::string Flatten(std::string_view text) {
    std::string flat;
    flat.reserve(text.size());
    // The cast matters where char is signed: bytes of 0x80 and above, which make up multi-byte
    // UTF-8 characters, would compare as negative and turn into spaces.
    for (const char c : text) flat += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? ' ' : c;
    const size_t first = flat.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return flat.substr(first, flat.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::filesystem::path FeedbackFile::path() { return engine::AppPaths::persistentDataPath() / kFileName; }

std::string FeedbackFile::Line(std::string_view text, int level) {
    const std::string flat = Flatten(text);
    if (flat.empty()) return {};
    return "level " + std::to_string(level) + " | version " + engine::Application::version() + " | " + flat;
}

FeedbackFile::Result FeedbackFile::Append(std::string_view text, int level) {
    if (!engine::IsValidUtf8(text)) return Result::NotText;
    const std::string flat = Flatten(text);
    if (flat.empty()) return Result::Empty;
    // The limit applies to the flattened text, so spaces trimmed from its ends do not count.
    if (flat.size() > kMaxTextBytes) return Result::TooLong;
    // Line flattens once more, which leaves text that is already flat unchanged.
    const std::string line = Line(flat, level) + "\n";

    const std::filesystem::path file = path();
    std::error_code error;
    const bool exists = std::filesystem::exists(file, error);
    const uintmax_t before = exists ? std::filesystem::file_size(file, error) : 0;
    if (error) return Result::WriteFailed;
    // The line break is included in the sum, and a message that fills the file exactly to the cap
    // is still taken.
    if (before + line.size() > kMaxFileBytes) return Result::Full;
    {
        // Binary mode keeps the line break one byte on every platform, so the size check holds.
        // The flush brings a write error to light before Saved is returned, and the block closes
        // the stream before the file is cut back.
        std::ofstream out(file, std::ios::binary | std::ios::app);
        if (out) out.write(line.data(), static_cast<std::streamsize>(line.size())).flush();
        if (out) {
            out.close();
            engine::AppPaths::NoteSaved();
            return Result::Saved;
        }
    }
    // A half-written line (a full disk) is cut off again, so the file keeps only whole messages.
    if (std::filesystem::exists(file, error) && std::filesystem::file_size(file, error) > before)
        std::filesystem::resize_file(file, before, error);
    return Result::WriteFailed;
}

const char* FeedbackFile::Describe(Result result) {
    switch (result) {
        case Result::Saved:
            return "saved";
        case Result::Empty:
            return "empty";
        case Result::NotText:
            return "not UTF-8 text";
        case Result::TooLong:
            return "too long";
        case Result::Full:
            return "the feedback file is full";
        case Result::WriteFailed:
            return "the feedback file could not be written";
    }
    return "unknown";
}

}  // namespace game
