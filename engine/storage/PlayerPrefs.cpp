#include "engine/storage/PlayerPrefs.h"

#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/AppPaths.h"

namespace engine {
namespace {

struct Store {
    std::filesystem::path file;
    std::map<std::string, int32_t, std::less<>> ints;
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, std::string, std::less<>> strings;
};

std::optional<Store> store;

void SetAside(const std::filesystem::path& file, const std::string& why) {
    std::filesystem::path aside = file;
    aside += ".corrupt";
    for (int n = 1; std::filesystem::exists(aside); ++n) {
        aside = file;
        aside += ".corrupt" + std::to_string(n);
    }
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    Log::Error("PlayerPrefs: " + file.string() + " is unreadable (" + why + "); set aside as " +
               aside.string() + ", starting from defaults");
}

void Load(Store& s) {
    std::ifstream in(s.file, std::ios::binary);
    if (!in) return;  // no file yet: a fresh store
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    try {
        nlohmann::json json = nlohmann::json::parse(text.str());
        if (!json.is_object()) throw std::runtime_error("not a JSON object");
        const nlohmann::json ints = json.value("ints", nlohmann::json::object());
        const nlohmann::json floats = json.value("floats", nlohmann::json::object());
        const nlohmann::json strings = json.value("strings", nlohmann::json::object());
        for (auto& [key, value] : ints.items()) s.ints[key] = value.get<int32_t>();
        for (auto& [key, value] : floats.items()) s.floats[key] = value.get<float>();
        for (auto& [key, value] : strings.items()) s.strings[key] = value.get<std::string>();
    } catch (const std::exception& e) {
        s.ints.clear();
        s.floats.clear();
        s.strings.clear();
        SetAside(s.file, e.what());
    }
}

Store& TheStore() {
    if (!store) PlayerPrefs::Open(AppPaths::persistentDataPath() / "prefs.json");
    return *store;
}

void Write() {
    Store& s = TheStore();
    nlohmann::json json = {{"ints", nlohmann::json::object()},
                           {"floats", nlohmann::json::object()},
                           {"strings", nlohmann::json::object()}};
    for (auto& [key, value] : s.ints) json["ints"][key] = value;
    for (auto& [key, value] : s.floats) json["floats"][key] = value;
    for (auto& [key, value] : s.strings) json["strings"][key] = value;
    std::filesystem::path temporary = s.file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << json.dump(1);
        if (!out) {
            Log::Error("PlayerPrefs: cannot write " + temporary.string());
            return;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, s.file, error);
    if (error) Log::Error("PlayerPrefs: cannot replace " + s.file.string() + ": " + error.message());
}

template <class Map>
void EraseFromOthers(Store& s, std::string_view key, const Map& keep) {
    if (static_cast<const void*>(&keep) != &s.ints) {
        if (auto it = s.ints.find(key); it != s.ints.end()) s.ints.erase(it);
    }
    if (static_cast<const void*>(&keep) != &s.floats) {
        if (auto it = s.floats.find(key); it != s.floats.end()) s.floats.erase(it);
    }
    if (static_cast<const void*>(&keep) != &s.strings) {
        if (auto it = s.strings.find(key); it != s.strings.end()) s.strings.erase(it);
    }
}

template <class Map, class Value>
void Set(Map Store::*member, std::string_view key, Value value) {
    Store& s = TheStore();
    Map& map = s.*member;
    EraseFromOthers(s, key, map);  // a key holds one value of one type
    auto it = map.find(key);
    if (it != map.end() && it->second == value) return;
    map.insert_or_assign(std::string(key), std::move(value));
    Write();
}

}  // namespace

void PlayerPrefs::Open(const std::filesystem::path& file) {
    store.emplace();
    store->file = file;
    std::error_code error;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    Load(*store);
}

void PlayerPrefs::Close() { store.reset(); }
std::filesystem::path PlayerPrefs::path() { return TheStore().file; }

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) {
    auto& map = TheStore().ints;
    auto it = map.find(key);
    return it == map.end() ? defaultValue : it->second;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    auto& map = TheStore().floats;
    auto it = map.find(key);
    return it == map.end() ? defaultValue : it->second;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    auto& map = TheStore().strings;
    auto it = map.find(key);
    return it == map.end() ? std::string(defaultValue) : it->second;
}

void PlayerPrefs::SetInt(std::string_view key, int32_t value) { Set(&Store::ints, key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Set(&Store::floats, key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Set(&Store::strings, key, std::string(value));
}

bool PlayerPrefs::HasKey(std::string_view key) {
    Store& s = TheStore();
    return s.ints.contains(key) || s.floats.contains(key) || s.strings.contains(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Store& s = TheStore();
    if (!HasKey(key)) return;
    if (auto it = s.ints.find(key); it != s.ints.end()) s.ints.erase(it);
    if (auto it = s.floats.find(key); it != s.floats.end()) s.floats.erase(it);
    if (auto it = s.strings.find(key); it != s.strings.end()) s.strings.erase(it);
    Write();
}

void PlayerPrefs::DeleteAll() {
    Store& s = TheStore();
    s.ints.clear();
    s.floats.clear();
    s.strings.clear();
    Write();
}

void PlayerPrefs::Save() { Write(); }

}  // namespace engine
