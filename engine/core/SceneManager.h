#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Scene;
class World;

// A background scene load. Progress runs from 0 to 0.9 while the scene "loads"; with
// allowSceneActivation false it holds at 0.9 (isDone false); once allowed, the scene is activated at the
// end of a later frame and progress becomes 1.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    int buildIndex_ = 0;
    float progress_ = 0;
    bool done_ = false;
};

// Scenes by build index. A scene is built by its registered builder when it loads; loading destroys every
// object but those kept across loads.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    explicit SceneManager(World& world);
    ~SceneManager();

    static SceneManager& get();

    void RegisterScene(int buildIndex, std::string name, Builder builder);
    bool HasScene(int buildIndex) const;
    int sceneCountInBuildSettings() const { return static_cast<int>(builders_.size()); }

    // The loads fail (logged; false or null, nothing else happens) for a build index with no scene.
    // Completes at the end of the current frame (the new scene runs from the next frame on).
    [[nodiscard]] bool LoadScene(int buildIndex);
    [[nodiscard]] std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    // Loads a scene at once, outside the frame loop (start-up and tests).
    [[nodiscard]] bool LoadSceneNow(int buildIndex);

    Scene& GetActiveScene();
    Scene& dontDestroyOnLoadScene() { return *kept_; }
    // Keeps a root object (and its children) alive across scene loads.
    void DontDestroyOnLoad(GameObject& root);
    int loadCount() const { return loadCount_; }

    template <class Visit>
    void ForEachLiveScene(Visit visit) {
        if (active_) visit(*active_);
        visit(*kept_);
    }

private:
    friend class World;
    // Called at the end of each frame.
    void ProcessPendingLoads();
    // Tells every object of every scene that it goes (the world is closing).
    void UnloadAll();

    struct Entry {
        std::string name;
        Builder builder;
    };
    void Activate(int buildIndex);
    const Entry* Find(int buildIndex) const;

    World& world_;
    std::vector<std::pair<int, Entry>> builders_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> kept_;
    int pendingLoad_ = -1;
    std::vector<std::shared_ptr<AsyncOperation>> asyncLoads_;
    int loadCount_ = 0;
    bool unloaded_ = false;
};

}  // namespace engine
