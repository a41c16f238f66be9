#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <SQLiteCpp/SQLiteCpp.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/DbManager.h"
#include "framework/SqlManager.h"
#include "support/TempDataDir.h"

namespace testsupport {

// Runs SQL straight on a database file (outside the game's wrapper), e.g. to prepare an installed copy.
inline void ExecOnFile(const std::filesystem::path& file, const std::string& sql) {
    SQLite::Database db(file.string(), SQLite::OPEN_READWRITE);
    db.exec(sql);
}

inline std::string QueryText(const std::filesystem::path& file, const std::string& sql) {
    SQLite::Database db(file.string(), SQLite::OPEN_READONLY);
    return db.execAndGet(sql).getString();
}

inline int QueryInt(const std::filesystem::path& file, const std::string& sql) {
    SQLite::Database db(file.string(), SQLite::OPEN_READONLY);
    return db.execAndGet(sql).getInt();
}

// Makes a database manager on an object of the active scene, configured before it wakes.
inline game::DbManager* MakeDbManager(const std::function<void(game::DbManager&, game::SqlManager&)>& configure = {}) {
    engine::GameObject* object = engine::GameObject::Create("DbManager");
    object->SetActive(false);
    auto* sql = object->AddComponent<game::SqlManager>();
    auto* manager = object->AddComponent<game::DbManager>();
    if (configure) configure(*manager, *sql);
    object->SetActive(true);
    return manager;
}

// A world and a fresh data folder; `Restart()` ends the world (closing the database) and starts a new one,
// like quitting and relaunching the game.
class DatabaseWorld {
public:
    DatabaseWorld() : world_(std::make_unique<engine::World>()) {
        engine::Application::SetVersion(game::DbManager::kAppVersion);
    }
    ~DatabaseWorld() { world_.reset(); }
    void Restart() {
        world_.reset();
        world_ = std::make_unique<engine::World>();
    }
    void Stop() { world_.reset(); }
    engine::World& world() { return *world_; }
    const TempDataDir& data() const { return data_; }
    std::filesystem::path workingCopy() const { return data_.path() / "cache.tmp"; }

private:
    TempDataDir data_;
    std::unique_ptr<engine::World> world_;
};

}  // namespace testsupport
