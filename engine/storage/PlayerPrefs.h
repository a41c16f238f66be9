#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The persistent key-value store: int32, float and string values by key, kept in `prefs.json` in the
// persistent data folder as {"ints": {...}, "floats": {...}, "strings": {...}}. Every change is written
// at once (to a temporary file renamed over the old one), so a crash loses nothing already set.
// A value read with the wrong type reads as the default.
class PlayerPrefs {
public:
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();

    // Reads the store from `file` (closing any open one). An unreadable file is set aside, renamed with
    // a ".corrupt" suffix, and the store starts empty. Without a call, the store opens
    // `prefs.json` in the persistent data folder on first use.
    static void Open(const std::filesystem::path& file);
    static void Close();
    static std::filesystem::path path();
};

}  // namespace engine
