#pragma once
#include <filesystem>
#include <functional>

namespace engine {

// Where the game keeps its files. The persistent data folder is chosen by the platform (or --data-dir)
// and created on first use; content is the folder of shipped data (levels, resources).
class AppPaths {
public:
    static void SetPersistentDataPath(std::filesystem::path path);
    static const std::filesystem::path& persistentDataPath();
    // Whatever saves a file in the persistent data folder says so here once the file is complete; the
    // platform may keep a second copy of the folder (the browser build writes it through to the browser's
    // storage). Without a hook this does nothing.
    static void NoteSaved();
    static void SetSavedHook(std::function<void()> hook);

    static void SetContentPath(std::filesystem::path path);
    static const std::filesystem::path& contentPath();
};

}  // namespace engine
