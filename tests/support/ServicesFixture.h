/*
 * Gives a test a temporary data folder, an engine world and service state cleared of what earlier
 * tests left. A test can put a remote config file in the folder, call StartServices to create the
 * database and services objects, then move time on with Frame or Advance.
 */
#pragma once
#include <fstream>
#include <memory>
#include <string>

#include "content/ContentPaths.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "framework/DbManager.h"
#include "services/BrannockSDK/Advertisement.h"
#include "services/BrannockSDK/CrossPromo.h"
#include "services/MaxAdsManager.h"
#include "services/RemoteConfigService.h"
#include "services/ServicesManager.h"
#include "services/SimulatedAdNetwork.h"
#include "engine/storage/AppPaths.h"
#include "support/TempDataDir.h"

namespace testsupport {

// A fresh process for the services: data folder, world, and every process-wide service state reset.
class ServicesWorld {
public:
    ServicesWorld() {
        engine::Application::SetVersion(game::DbManager::kAppVersion);
        engine::AppPaths::SetContentPath(game::ShippedContentPath());
        game::ServicesManager::ResetStatics();
        game::SimulatedAdNetwork::Reset();
        game::RemoteConfigService::Reset();
        game::BrannockSDK::CrossPromo::ClearCalls();
        world_ = std::make_unique<engine::World>();
    }
    // The world ends before the resets, so its objects are destroyed while the service state is
    // still in place.
    ~ServicesWorld() {
        world_.reset();
        game::ServicesManager::ResetStatics();
        game::SimulatedAdNetwork::Reset();
        game::RemoteConfigService::Reset();
    }

    engine::World& world() { return *world_; }
    const TempDataDir& data() const { return data_; }
    void Frame() { world_->Step(1.0f / 60.0f); }
    void Advance(float seconds) { world_->Advance(seconds); }

    void WriteRemoteConfig(const std::string& text) const {
        // The temporary stream closes at the end of this statement, so the text is written out
        // before returning; an earlier file is replaced.
        std::ofstream(data_.path() / game::RemoteConfigService::fileName, std::ios::trunc) << text;
    }

    // The database manager on its own object of the active scene, then the services object.
    game::MaxAdsManager& StartServices() {
        engine::GameObject::Create("DbManager")->AddComponent<game::DbManager>();
        game::ServicesManager::Initialize();
        return *game::ServicesManager::get()->adsManager;
    }

private:
    // Declared before world_, so the folder is ready before the constructor body runs and is
    // removed only after the world has ended.
    TempDataDir data_;
    std::unique_ptr<engine::World> world_;
};

}  // namespace testsupport
