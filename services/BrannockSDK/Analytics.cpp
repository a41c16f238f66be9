/*
 * Turns each analytics call into one record of time, kind, name and number. The event methods
 * differ just in the kind and the number they hand to Record, which appends to the file first and
 * to the bounded memory queue second. Remote values take a separate path, through the
 * remote-configuration service.
 */
#include "services/BrannockSDK/Analytics.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/storage/AppPaths.h"
#include "services/RemoteConfigService.h"

namespace game::BrannockSDK {
namespace {

// Created on first use and shared by recording, reading and clearing; there is no lock, so these
// must stay on one thread.
std::deque<Analytics::Event>& Store() {
    static std::deque<Analytics::Event> events;
    return events;
}

void Record(std::string_view kind, std::string_view name, double value) {
    Analytics::Event event;
    // Without a world there is no game clock to ask, so the event is stamped 0.
    event.t = engine::World::HasCurrent() ? engine::Time::realtimeSinceStartup() : 0.0;
    event.event = kind;
    event.name = name;
    event.value = value;
    const nlohmann::ordered_json line = {
        {"t", event.t}, {"event", event.event}, {"name", event.name}, {"value", value}};
    std::ofstream out(engine::AppPaths::persistentDataPath() / "analytics.jsonl", std::ios::app);
    if (out) {
        out << line.dump() << '\n';
        // Closing flushes the line to the file before the save is noted.
        out.close();
        engine::AppPaths::NoteSaved();
    } else {
        engine::Log::Warning("Analytics: cannot write analytics.jsonl; the event is kept in memory only");
    }
    std::deque<Analytics::Event>& kept = Store();
    // Events arrive one at a time, so equality is enough to hold the cap: at 1000 kept, the next
    // one pushes out the oldest.
    if (kept.size() == Analytics::kKeptEvents) kept.pop_front();
    kept.push_back(std::move(event));
}

}  // namespace

void Analytics::LevelStarted(std::string_view levelName) { Record("LevelStarted", levelName, 0); }
void Analytics::LevelPassed(std::string_view levelName, int score) {
    Record("LevelPassed", levelName, score);
}
void Analytics::LevelFailed(std::string_view levelName, int score) {
    Record("LevelFailed", levelName, score);
}
void Analytics::CustomEvent(std::string_view eventName, float value) {
    Record("CustomEvent", eventName, value);
}

std::string Analytics::GetRemoteConfigValue(std::string_view key, std::string_view defaultValue) {
    // The default replaces an absent value only; a value that is present but empty comes back
    // empty.
    return RemoteConfigService::GetValue(key).value_or(std::string(defaultValue));
}

const std::deque<Analytics::Event>& Analytics::events() { return Store(); }
void Analytics::ClearEvents() { Store().clear(); }

}  // namespace game::BrannockSDK
