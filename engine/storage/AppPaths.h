#pragma once
#include <filesystem>

namespace engine {

// Where the game keeps its files. The persistent data folder is chosen by the platform (or --data-dir)
// and created on first use; content is the folder of shipped data (levels, resources).
class AppPaths {
public:
    static void SetPersistentDataPath(std::filesystem::path path);
    static const std::filesystem::path& persistentDataPath();
    static void SetContentPath(std::filesystem::path path);
    static const std::filesystem::path& contentPath();
};

}  // namespace engine
