#include "engine/storage/PlayerPrefs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/core/World.h"
#include "engine/storage/AppPaths.h"
#include "engine/storage/detail/PrefsReader.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

struct Store {
    fs::path file;
    std::map<std::string, int32_t, std::less<>> ints;
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, std::string, std::less<>> strings;
    bool dirty = false;         // changes not yet in the file
    bool writeFailing = false;  // the last write failed (logged once until one succeeds)
    bool everFailed = false;    // a write failed since the store opened
    std::string unreadable;     // why the file could not be read; nothing is written over it then
};

std::optional<Store> store;

// Loads of one file that may stop before it is set aside: one stop can be a kill, two in a row the file.
constexpr int kLoadAttempts = 2;

// At most this many damaged entries are named in the log line; the rest are counted.
constexpr size_t kProblemsNamed = 8;

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

// A name beside `file` that no earlier copy set aside uses.
fs::path FreeAsideName(const fs::path& file) {
    fs::path aside = WithSuffix(file, ".corrupt");
    std::error_code error;
    for (int n = 1; fs::exists(aside, error); ++n) aside = WithSuffix(file, ".corrupt" + std::to_string(n));
    return aside;
}

// Present while a load runs: found at the next start, it means the last load never finished.
fs::path LoadMarker(const fs::path& file) { return WithSuffix(file, ".loading"); }

void RenameAside(const fs::path& file, const std::string& why) {
    const fs::path aside = FreeAsideName(file);
    std::error_code error;
    fs::rename(file, aside, error);
    Log::Error("PlayerPrefs: " + file.string() + " is unreadable (" + why + "); set aside as " +
               aside.string() + ", starting from defaults");
}

std::string Summary(const std::vector<std::string>& problems) {
    std::string text;
    for (size_t i = 0; i < problems.size() && i < kProblemsNamed; ++i) text += (i ? "; " : "") + problems[i];
    if (problems.size() > kProblemsNamed)
        text += "; and " + std::to_string(problems.size() - kProblemsNamed) + " more";
    return text;
}

std::string Megabytes(uintmax_t bytes) {
    std::ostringstream out;
    out.precision(1);
    out << std::fixed << static_cast<double>(bytes) / (1024.0 * 1024.0) << " MB";
    return out.str();
}

void MarkDirty(Store& s);

// Loads begun on this file that never finished, as the marker counts them: an old marker holds no count.
int UnfinishedLoads(const fs::path& marker) {
    std::ifstream in(marker);
    if (!in) return 0;
    int count = 1;
    in >> count;
    return std::max(count, 1);
}

// Reads the whole file, or says why it cannot: only a file that is not there is "no file yet".
enum class Opened { Missing, Read, Refused };
Opened ReadWhole(const fs::path& file, std::string& text, std::string& why) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) return Opened::Missing;
        why = std::strerror(errno);
        return Opened::Refused;
    }
    struct stat info {};
    Opened result = Opened::Read;
    if (::fstat(fd, &info) != 0) {
        why = std::strerror(errno);
        result = Opened::Refused;
    } else if (!S_ISREG(info.st_mode)) {
        why = "it is not a regular file";
        result = Opened::Refused;
    } else if (static_cast<uintmax_t>(info.st_size) > PlayerPrefs::kMaxFileBytes) {
        why = "it is " + Megabytes(static_cast<uintmax_t>(info.st_size)) + ", above the " +
              Megabytes(PlayerPrefs::kMaxFileBytes) + " a store may hold";
        result = Opened::Refused;
    } else {
        text.resize(static_cast<size_t>(info.st_size));
        size_t done = 0;
        while (done < text.size()) {
            const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                why = std::strerror(errno);
                result = Opened::Refused;
                break;
            }
            if (n == 0) break;  // shorter than it was a moment ago
            done += static_cast<size_t>(n);
        }
        text.resize(done);
    }
    ::close(fd);
    return result;
}

void Load(Store& s) {
    std::error_code error;
    const fs::path marker = LoadMarker(s.file);
    std::string text, why;
    const int unfinished = UnfinishedLoads(marker);
    if (unfinished >= kLoadAttempts) {
        // Each of the last starts stopped while reading this very file: reading it again could stop this
        // one the same way.
        fs::remove(marker, error);
        RenameAside(s.file, std::to_string(unfinished) + " starts in a row stopped while reading it");
        return;
    }
    std::ofstream(marker, std::ios::binary | std::ios::trunc) << unfinished + 1 << '\n';
    const Opened opened = ReadWhole(s.file, text, why);
    if (opened != Opened::Read) {
        fs::remove(marker, error);
        if (opened == Opened::Refused) {
            // Never replaced by a fresh store: what it holds may be all the player's progress.
            s.unreadable = s.file.string() + " cannot be read (" + why + ")";
            Log::Error("PlayerPrefs: " + s.unreadable + "; nothing is saved over it");
        }
        return;
    }

    const uintmax_t size = text.size();
    if (size > PlayerPrefs::kLargeFileBytes)
        Log::Error("PlayerPrefs: " + s.file.string() + " is " + Megabytes(size) +
                   ", far more than the game writes; every save rewrites all of it");

    detail::PrefsContents contents = detail::ReadPrefs(text);
    fs::remove(marker, error);
    if (contents.entryCount() == 0 && !contents.wellFormed) {
        RenameAside(s.file, Summary(contents.problems));
        return;
    }
    s.ints = std::move(contents.ints);
    s.floats = std::move(contents.floats);
    s.strings = std::move(contents.strings);
    if (contents.problems.empty()) return;

    const fs::path aside = FreeAsideName(s.file);
    fs::copy_file(s.file, aside, error);
    if (error) fs::rename(s.file, aside, error);  // a full disk has no room for a copy
    const size_t kept = s.ints.size() + s.floats.size() + s.strings.size();
    Log::Error("PlayerPrefs: " + s.file.string() + ": " + Summary(contents.problems) + ". Kept " +
               std::to_string(kept) + (kept == 1 ? " entry" : " entries") +
               (error ? "; the original could not be set aside (" + error.message() + ") and is left as it is"
                      : "; the original is kept as " + aside.filename().string()));
    // The file is rewritten with what was kept, so the next start reads it cleanly; never over an
    // original that could not be set aside.
    if (!error) MarkDirty(s);
}

Store& TheStore() {
    if (!store) PlayerPrefs::Open(AppPaths::persistentDataPath() / "prefs.json");
    return *store;
}

std::string Format(const Store& s) {
    nlohmann::json json = {{"ints", nlohmann::json::object()},
                           {"floats", nlohmann::json::object()},
                           {"strings", nlohmann::json::object()}};
    for (auto& [key, value] : s.ints) json["ints"][key] = value;
    for (auto& [key, value] : s.floats) json["floats"][key] = value;
    for (auto& [key, value] : s.strings) json["strings"][key] = value;
    // Keys and values are checked as they are set; replacing bad bytes is only the last guard, so a
    // save can never throw.
    return json.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool Write(Store& s) {
    if (!s.unreadable.empty()) return false;
    const std::string text = Format(s);
    const fs::path temporary = WithSuffix(s.file, ".tmp");
    std::error_code error;
    std::string failure;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.close();  // the last bytes reach the disk here: a full disk may fail only now
        if (!out) failure = "cannot write " + temporary.string();
    }
    if (failure.empty()) {
        fs::rename(temporary, s.file, error);
        if (error) failure = "cannot replace " + s.file.string() + ": " + error.message();
    }
    if (!failure.empty()) {
        fs::remove(temporary, error);
        if (!s.writeFailing)
            Log::Error("PlayerPrefs: " + failure +
                       "; the last saved file is kept and the changes stay unsaved");
        s.writeFailing = true;
        s.everFailed = true;
        return false;
    }
    if (s.writeFailing) Log::Info("PlayerPrefs: saved " + s.file.string() + " again");
    s.writeFailing = false;
    s.dirty = false;
    AppPaths::NoteSaved();
    return true;
}

bool Flush() {
    if (!store || !store->dirty) return true;
    return Write(*store);
}

// Writes the store once at the end of every frame that changed it, before a scene is unloaded, and when
// its world ends.
class PrefsFlush final : public WorldSystem {
public:
    static std::vector<FrameStage> Stages() { return {FrameStage::FrameEnd}; }
    PrefsFlush() = default;
    PrefsFlush(const PrefsFlush&) = delete;
    PrefsFlush& operator=(const PrefsFlush&) = delete;
    ~PrefsFlush() override {
        try {
            (void)Flush();
        } catch (...) {
            // Out of memory while the world ends: the last good file stays as it was.
        }
    }
    void Run(FrameStage, float) override { (void)Flush(); }
    void OnSceneUnloading(Scene&) override { (void)Flush(); }
};

void MarkDirty(Store& s) {
    s.dirty = true;
    if (World::HasCurrent())
        World::Current().GetSystem<PrefsFlush>();
    else
        (void)Write(s);
}

template <class Map>
bool EraseFromOthers(Store& s, std::string_view key, const Map& keep) {
    bool erased = false;
    const auto erase = [&](auto& map) {
        if (static_cast<const void*>(&keep) == &map) return;
        if (auto it = map.find(key); it != map.end()) {
            map.erase(it);
            erased = true;
        }
    };
    erase(s.ints);
    erase(s.floats);
    erase(s.strings);
    return erased;
}

bool IsStorableKey(std::string_view key) {
    if (IsValidUtf8(key)) return true;
    Log::Error("PlayerPrefs: a key that is not UTF-8 text is refused");
    return false;
}

template <class Map, class Value>
void Set(Map Store::*member, std::string_view key, Value value) {
    if (!IsStorableKey(key)) return;
    Store& s = TheStore();
    Map& map = s.*member;
    const bool erased = EraseFromOthers(s, key, map);  // a key holds one value of one type
    auto it = map.find(key);
    if (!erased && it != map.end() && it->second == value) return;
    map.insert_or_assign(std::string(key), std::move(value));
    MarkDirty(s);
}

}  // namespace

void PlayerPrefs::Open(const fs::path& file) {
    (void)Flush();
    store.emplace();
    store->file = file;
    std::error_code error;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), error);
    Load(*store);
}

void PlayerPrefs::Close() {
    (void)Flush();
    store.reset();
}

fs::path PlayerPrefs::path() { return TheStore().file; }

std::string PlayerPrefs::unreadable() { return TheStore().unreadable; }

bool PlayerPrefs::saveFailing() { return TheStore().writeFailing; }

bool PlayerPrefs::saveFailed() { return TheStore().everFailed; }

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

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        Log::Error("PlayerPrefs: \"" + std::string(key) + "\" = NaN is not a number; not stored");
        return;
    }
    if (std::isinf(value)) {
        constexpr float kMax = std::numeric_limits<float>::max();
        Log::Error("PlayerPrefs: \"" + std::string(key) + "\" is infinite; stored as the largest float");
        value = value > 0 ? kMax : -kMax;
    }
    Set(&Store::floats, key, value);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    if (!IsValidUtf8(value)) {
        Log::Error("PlayerPrefs: the value for \"" + std::string(key) + "\" is not UTF-8 text; not stored");
        return;
    }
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
    MarkDirty(s);
}

void PlayerPrefs::DeleteAll() {
    Store& s = TheStore();
    s.ints.clear();
    s.floats.clear();
    s.strings.clear();
    MarkDirty(s);
}

bool PlayerPrefs::Save() {
    TheStore();
    return Flush();
}

}  // namespace engine
