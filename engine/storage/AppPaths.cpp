/*
 * Keeps the process-wide data folder, content folder and save hook in file-local variables,
 * creating the data folder only when its path is first asked for.
 */
#include "engine/storage/AppPaths.h"

#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::filesystem::path dataPath = std::filesystem::temp_directory_path() / "inkguard-data";
std::filesystem::path content = "content";
bool dataPathMade = false;
std::function<void()> savedHook;
}  // namespace

void AppPaths::SetPersistentDataPath(std::filesystem::path path) {
    dataPath = std::move(path);
    // The new folder may not exist yet, so the next persistentDataPath() call must create it.
    dataPathMade = false;
}

const std::filesystem::path& AppPaths::persistentDataPath() {
    if (!dataPathMade) {
        std::error_code error;
        std::filesystem::create_directories(dataPath, error);
        if (error) Log::Error("Cannot create the data folder " + dataPath.string() + ": " + error.message());
        // Set even after a failure, so the error is logged once per path, not on every call.
        dataPathMade = true;
    }
    return dataPath;
}

void AppPaths::NoteSaved() {
    // Calling an empty std::function would throw.
    if (savedHook) savedHook();
}

void AppPaths::SetSavedHook(std::function<void()> hook) { savedHook = std::move(hook); }

void AppPaths::SetContentPath(std::filesystem::path path) { content = std::move(path); }
const std::filesystem::path& AppPaths::contentPath() { return content; }

}  // namespace engine
