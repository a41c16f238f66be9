#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The remote-configuration service. Our stand-in reads `remote-config.json` in the persistent data folder
// (a flat JSON object of string values) on a worker thread; completions arrive on the main thread in the
// next frame. With no file the service reports itself unavailable.
class RemoteConfigService {
public:
    static constexpr const char* serviceName = "Remote Config";
    static constexpr const char* fileName = "remote-config.json";

    enum class DependencyStatus { Available, UnavailableMissing };
    static const char* StatusName(DependencyStatus status);

    struct FetchTask {
        bool completed = false;
        bool succeeded = false;
        std::string error;
        bool IsCompleted() const { return completed; }
    };

    static void SetDefaults(std::map<std::string, std::string> defaults);
    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone);
    // Re-reads the file unless the last successful fetch is younger than `cacheExpirySeconds` (real time).
    static std::shared_ptr<FetchTask> FetchAsync(double cacheExpirySeconds,
                                                 std::function<void(std::shared_ptr<FetchTask>)> onDone = {});
    // Makes the last fetched values the active ones; false when nothing new was fetched.
    static bool ActivateFetched();
    // Keys of the defaults and of the active values.
    static std::vector<std::string> Keys();
    // The active value, else the default, else "".
    static std::string GetString(std::string_view key);
    // The active value or the default, when there is one.
    static std::optional<std::string> GetValue(std::string_view key);

    static std::filesystem::path configPath();
    // Forgets defaults and values (a fresh process).
    static void Reset();
};

}  // namespace game
