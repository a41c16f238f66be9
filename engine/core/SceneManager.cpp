/*
 * Loads scenes by running the builder registered under a build index, and holds one active scene
 * beside one that outlives loads. LoadScene and LoadSceneAsync only record a request, which
 * ProcessPendingLoads carries out later, while LoadSceneNow acts immediately. All three end in
 * Activate, which unloads the old scene, builds the new one and then wakes it.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {
namespace {
constexpr float kLoadProgressPerFrame = 0.3f;  // a background load "takes" three frames
constexpr float kActivationProgress = 0.9f;
}  // namespace

SceneManager::SceneManager(World& world)
    : world_(world), kept_(std::make_unique<Scene>("DontDestroyOnLoad", -1, true)) {}

SceneManager::~SceneManager() {
    UnloadAll();
    active_.reset();
    kept_.reset();
}

void SceneManager::UnloadAll() {
    // The flag makes repeated calls harmless, so the destructor can call this even if the world
    // was closed earlier.
    if (unloaded_) return;
    unloaded_ = true;
    if (active_) world_.UnloadScene(*active_);
    world_.UnloadScene(*kept_);
}

SceneManager& SceneManager::get() { return World::Current().scenes(); }

void SceneManager::RegisterScene(int buildIndex, std::string name, Builder builder) {
    for (auto& [index, entry] : builders_) {
        if (index == buildIndex) {
            // Registering an index again replaces its name and builder.
            entry = {std::move(name), std::move(builder)};
            return;
        }
    }
    builders_.push_back({buildIndex, {std::move(name), std::move(builder)}});
}

// The pointer is into builders_, so registering another scene can invalidate it.
const SceneManager::Entry* SceneManager::Find(int buildIndex) const {
    for (auto& [index, entry] : builders_)
        if (index == buildIndex) return &entry;
    return nullptr;
}

bool SceneManager::HasScene(int buildIndex) const { return Find(buildIndex) != nullptr; }

bool SceneManager::LoadScene(int buildIndex) {
    if (!HasScene(buildIndex)) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded");
        return false;
    }
    // There is one pending slot, so the last request before it is processed wins.
    pendingLoad_ = buildIndex;
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    if (!HasScene(buildIndex)) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded");
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    operation->buildIndex_ = buildIndex;
    // The queue and the caller share the operation, so the caller can watch progress or hold back
    // activation through it.
    asyncLoads_.push_back(operation);
    return operation;
}

bool SceneManager::LoadSceneNow(int buildIndex) {
    if (!HasScene(buildIndex)) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded");
        return false;
    }
    Activate(buildIndex);
    return true;
}

Scene& SceneManager::GetActiveScene() {
    // Created on demand, so callers get a usable live scene even before the first load.
    if (!active_) active_ = std::make_unique<Scene>("Untitled", -1, true);
    return *active_;
}

void SceneManager::DontDestroyOnLoad(GameObject& root) {
    if (root.transform().parent()) {
        Log::Warning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
        return;
    }
    Scene* from = root.scene();
    if (from && from != kept_.get()) kept_->AdoptTree(root);
}

// Requires a registered index, since the entry is used without a null check; the callers test
// HasScene when the request is made.
void SceneManager::Activate(int buildIndex) {
    const Entry* entry = Find(buildIndex);
    if (active_) {
        world_.UnloadScene(*active_);
        active_.reset();
    }
    active_ = std::make_unique<Scene>(entry->name, buildIndex, false);
    ++loadCount_;
    // The whole scene is built before any of it wakes up, so every Awake can find its neighbours.
    entry->builder(*active_);
    // Live must be set before the roots are activated. The root list is a copy, so objects created
    // while waking do not disturb the loop.
    active_->SetLive(true);
    for (GameObject* root : active_->GetRootGameObjects())
        if (root->activeSelf()) world_.ActivateTree(*root);
}

void SceneManager::ProcessPendingLoads() {
    if (!asyncLoads_.empty()) {
        AsyncOperation& head = *asyncLoads_.front();  // later loads wait for the first one
        // Progress goes 0.3, 0.6, 0.9, so a load that is allowed to activate does so on the third
        // call. A held one stays at 0.9 and blocks those queued behind it.
        head.progress_ = std::min(kActivationProgress, head.progress_ + kLoadProgressPerFrame);
        if (head.progress_ >= kActivationProgress && head.allowSceneActivation) {
            Activate(head.buildIndex_);
            head.progress_ = 1.0f;
            head.done_ = true;
            asyncLoads_.erase(asyncLoads_.begin());
        }
    }
    if (pendingLoad_ >= 0) {
        int index = pendingLoad_;
        // Cleared before activation so that a LoadScene made while the new scene builds or wakes
        // is kept for the next call. This runs after the background load, so if both are due, this
        // scene is the one that remains.
        pendingLoad_ = -1;
        Activate(index);
    }
}

}  // namespace engine
