/*
 * Proves that a folder can hold saved files by creating it if needed, then writing, renaming and
 * removing a small file in it. The steps run in that order and the first to fail ends the check
 * with its reason.
 */
#include "DataFolder.h"

#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <system_error>

bool PrepareDataFolder(const std::filesystem::path& folder, std::string& reason) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The second look at `error` tells a path that is something else from a check that itself
    // failed, which is reported below with the system's message.
    if (!error && !std::filesystem::is_directory(folder, error) && !error) {
        reason = "it is not a folder";
        return false;
    }
    if (error) {
        reason = error.message();
        return false;
    }
    // Named after the process, so that two games sharing a folder do not trip over each other's check.
    const std::string name = ".write-check-" + std::to_string(getpid());
    const std::filesystem::path temporary = folder / (name + ".tmp"), final = folder / name;
    {
        // Cleared so that an old error number is not reported as the cause; if it is still 0 after
        // a failure, the reason goes without one.
        errno = 0;
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << "{}\n";
        // Pushes the buffered text out now, so that a write error shows in the test below. The
        // enclosing block then closes the file before it is renamed.
        out.flush();
        if (!out) {
            reason = "a file cannot be written there";
            if (errno != 0) reason += ": " + std::generic_category().message(errno);
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    std::filesystem::rename(temporary, final, error);
    if (error) {
        reason = "a file cannot be renamed there: " + error.message();
        // Reuses `error`, so the reason has to be put together before this clean-up.
        std::filesystem::remove(temporary, error);
        return false;
    }
    std::filesystem::remove(final, error);
    if (error) {
        reason = "a file cannot be removed there: " + error.message();
        return false;
    }
    return true;
}
