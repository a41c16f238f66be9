#pragma once
#include <atomic>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/storage/AppPaths.h"
#include "engine/storage/PlayerPrefs.h"

namespace testsupport {

// A fresh persistent data folder for one test: the app paths and the key-value store point into it, the
// log starts empty, and the folder is removed afterwards.
class TempDataDir {
public:
    TempDataDir() {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("inkguard-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::error_code error;
        std::filesystem::remove_all(path_, error);
        std::filesystem::create_directories(path_);
        engine::AppPaths::SetPersistentDataPath(path_);
        engine::PlayerPrefs::Open(path_ / "prefs.json");
        engine::Log::Clear();
    }
    ~TempDataDir() {
        engine::PlayerPrefs::Close();
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace testsupport
