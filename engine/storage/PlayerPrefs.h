#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The persistent key-value store: int32, float and string values by key, kept in `prefs.json` in the
// persistent data folder as {"ints": {...}, "floats": {...}, "strings": {...}}. Changes are written at the
// end of the frame that made them (at most one write per frame, however many changes), when a scene is
// unloaded and when the world ends; with no world running, at once. A write goes to a temporary file
// renamed over the old one, so a crash or a full disk never damages the last good file.
// A value read with the wrong type reads as the default.
class PlayerPrefs {
public:
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, int32_t value);
    // NaN is refused (logged, the old value stays); an infinity is stored as the largest float.
    static void SetFloat(std::string_view key, float value);
    // A key or value that is not UTF-8 text is refused (logged, the old value stays): the file is JSON.
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes unsaved changes now; false when the write failed (the last good file stays as it was, and
    // the changes are kept to be written again at the next frame end or save).
    [[nodiscard]] static bool Save();

    // Reads the store from `file`, writing any unsaved changes of an open store first. Every readable
    // entry is kept: entries of the wrong type are dropped and numbers out of range clamped, with one log
    // line, a copy of the original set aside with a ".corrupt" suffix, and the file rewritten. A file that
    // is not JSON at all, or whose last two loads never finished, is renamed aside and the store starts
    // empty. A file that cannot be opened or read (other than a missing one), is not a regular file or is
    // above kMaxFileBytes is left as it is: the store starts empty, never writes, and unreadable() says
    // why. Without a call, the store opens `prefs.json` in the persistent data folder on first use.
    static void Open(const std::filesystem::path& file);
    static void Close();
    static std::filesystem::path path();
    // Why the file could not be read (empty when it could, or was not there).
    static std::string unreadable();
    // Whether the last write failed (the log said so once), and whether any did since the store opened.
    static bool saveFailing();
    static bool saveFailed();

    // Files above this size are far beyond what the game writes (a few kilobytes); loading one warns.
    static constexpr uintmax_t kLargeFileBytes = 1u << 20;
    // Files above this size are refused unread.
    static constexpr uintmax_t kMaxFileBytes = 16u << 20;
};

}  // namespace engine
