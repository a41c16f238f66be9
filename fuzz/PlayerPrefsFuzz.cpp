// libFuzzer target: any bytes as prefs.json. Opening the store must neither crash nor touch memory it
// does not own, and whatever it kept must save and open again.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"

namespace {

// This process's scratch folder, removed when it exits.
const std::filesystem::path& Folder() {
    static const struct Scratch {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("inkguard-fuzz-prefs-" + std::to_string(getpid()));
        ~Scratch() {
            std::error_code error;
            std::filesystem::remove_all(path, error);
        }
    } scratch;
    return scratch.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::SetEcho(false);
    // A fresh folder each time: copies set aside by the last input must not steer this one.
    std::error_code error;
    std::filesystem::remove_all(Folder(), error);
    std::filesystem::create_directories(Folder(), error);
    const std::filesystem::path file = Folder() / "prefs.json";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));

    engine::PlayerPrefs::Open(file);
    for (const char* key : {"level", "coins", "", "music"}) {
        (void)engine::PlayerPrefs::GetInt(key);
        (void)engine::PlayerPrefs::GetFloat(key);
        (void)engine::PlayerPrefs::GetString(key);
        (void)engine::PlayerPrefs::HasKey(key);
    }
    // A save that fails (a full disk) is the store's own case to report; reopening reads what it left.
    (void)engine::PlayerPrefs::Save();
    engine::PlayerPrefs::Open(file);
    engine::PlayerPrefs::Close();
    engine::Log::Clear();
    return 0;
}
