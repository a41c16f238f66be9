/*
 * Layers two sets of strings, defaults and active values, and refreshes the active ones from a
 * JSON file in three steps. FetchAsync reads and parses off the calling path, its posted
 * completion parks the result in shared state, and ActivateFetched swaps it in. Lookups see no
 * fetched value until that last call. Shared state is touched by the service's methods and the
 * posted completions, not by the file reader, so it carries no lock.
 */
#include "services/RemoteConfigService.h"

#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/storage/AppPaths.h"
#include "services/MainThreadDispatcher.h"

namespace game {
namespace {

struct FetchResult {
    bool ok = false;
    std::string error;
    std::map<std::string, std::string> values;
};

// `fetched` is optional so that an empty but valid file still counts as something new to activate.
// The `std::less<>` comparators let lookups take a string_view without building a string.
struct State {
    std::map<std::string, std::string, std::less<>> defaults;
    std::map<std::string, std::string, std::less<>> active;
    std::optional<std::map<std::string, std::string>> fetched;
    std::optional<double> lastFetchTime;
};

State& TheState() {
    static State state;
    return state;
}

// The browser build has no threads: there a read runs when the dispatcher collects it, on the next frame.
#ifdef __EMSCRIPTEN__
constexpr std::launch kReadLaunch = std::launch::deferred;
#else
constexpr std::launch kReadLaunch = std::launch::async;
#endif

// Without a current world the clock stands at 0, so no time passes between fetches.
double Now() { return engine::World::HasCurrent() ? engine::Time::realtimeSinceStartup() : 0.0; }

// Runs on a worker thread: touches nothing but the file.
FetchResult ReadConfig(const std::filesystem::path& path) {
    FetchResult result;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.error = "cannot read " + path.string();
        return result;
    }
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, malformed text yields a discarded value, which the next check
    // catches together with arrays and bare values.
    const nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        result.error = path.filename().string() + " is not a JSON object";
        return result;
    }
    for (const auto& [key, value] : json.items()) {
        if (value.is_string()) {
            result.values[key] = value.get<std::string>();
        } else if (value.is_number_integer()) {
            // As written: read into a 64-bit signed number, 18446744073709551615 became "-1".
            result.values[key] = value.dump();
        } else {
            // A bad entry is skipped while the rest survive: {"a":"x","b":2,"c":2.5} gives a = "x"
            // and b = "2", reports c, and still ends with ok true.
            result.error += (result.error.empty() ? "" : "; ") + ("value of \"" + key + "\" is not a string");
        }
    }
    result.ok = true;
    return result;
}

}  // namespace

const char* RemoteConfigService::StatusName(DependencyStatus status) {
    return status == DependencyStatus::Available ? "Available" : "UnavailableMissing";
}

std::filesystem::path RemoteConfigService::configPath() {
    return engine::AppPaths::persistentDataPath() / fileName;
}

void RemoteConfigService::SetDefaults(std::map<std::string, std::string> defaults) {
    TheState().defaults = {defaults.begin(), defaults.end()};
}

void RemoteConfigService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone) {
    // The path is worked out here, on the calling thread, and the task holds its own copy.
    auto check = std::make_shared<std::future<bool>>(std::async(kReadLaunch, [path = configPath()] {
        std::error_code error;
        return std::filesystem::is_regular_file(path, error);
    }));
    // A future can only be moved, so it sits in a shared_ptr to keep this lambda copyable.
    MainThreadDispatcher::Post([check, onDone = std::move(onDone)] {
        const bool present = check->get();
        if (onDone) onDone(present ? DependencyStatus::Available : DependencyStatus::UnavailableMissing);
    });
}

std::shared_ptr<RemoteConfigService::FetchTask> RemoteConfigService::FetchAsync(
    double cacheExpirySeconds, std::function<void(std::shared_ptr<FetchTask>)> onDone) {
    auto task = std::make_shared<FetchTask>();
    State& state = TheState();
    // With an expiry of 5 and a last success at 10 s, a call at 14 s is fresh and one at 15 s
    // reads again.
    const bool fresh = state.lastFetchTime && Now() - *state.lastFetchTime < cacheExpirySeconds;
    auto read = std::make_shared<std::future<FetchResult>>();
    if (!fresh) *read = std::async(kReadLaunch, ReadConfig, configPath());
    // `fresh` is captured because a fresh call leaves `read` without a result, and get() must not
    // be called on it.
    MainThreadDispatcher::Post([task, read, fresh, onDone = std::move(onDone)] {
        State& s = TheState();
        if (fresh) {
            task->succeeded = true;
        } else {
            FetchResult result = read->get();
            task->succeeded = result.ok;
            task->error = result.error;
            // A failed read leaves earlier fetched values and the fetch time alone, so the next
            // call tries again.
            if (result.ok) {
                s.fetched = std::move(result.values);
                s.lastFetchTime = Now();
            }
            if (!result.error.empty())
                engine::Log::Warning(
                    std::string(serviceName) + ": " + result.error +
                    (result.ok ? "; those values are ignored" : "; the defaults stay in force"));
        }
        // Set after the outcome fields, so whoever sees the task completed finds them final.
        task->completed = true;
        if (onDone) onDone(task);
    });
    return task;
}

bool RemoteConfigService::ActivateFetched() {
    State& state = TheState();
    if (!state.fetched) return false;
    // Replaces the whole active set: a key gone from the file falls back to its default.
    state.active = {state.fetched->begin(), state.fetched->end()};
    state.fetched.reset();
    return true;
}

std::vector<std::string> RemoteConfigService::Keys() {
    const State& state = TheState();
    std::vector<std::string> keys;
    for (const auto& [key, value] : state.defaults) keys.push_back(key);
    // Keys present in both maps are listed once, from the defaults.
    for (const auto& [key, value] : state.active)
        if (!state.defaults.contains(key)) keys.push_back(key);
    return keys;
}

std::optional<std::string> RemoteConfigService::GetValue(std::string_view key) {
    const State& state = TheState();
    // An active empty string still wins over the default.
    if (auto found = state.active.find(key); found != state.active.end()) return found->second;
    if (auto found = state.defaults.find(key); found != state.defaults.end()) return found->second;
    return std::nullopt;
}

std::string RemoteConfigService::GetString(std::string_view key) { return GetValue(key).value_or(""); }

void RemoteConfigService::Reset() { TheState() = State{}; }

}  // namespace game
