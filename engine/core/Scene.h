#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
namespace detail {
struct Cloner;
}

// Owns its game objects. A scene that is not live (the template store) runs no lifecycle and is never
// updated: what is built there only waits to be instantiated.
class Scene {
public:
    Scene(std::string name, int buildIndex, bool live);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool live() const { return live_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    size_t objectCount() const { return objects_.size(); }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

private:
    // Objects join and leave only through object creation, scene loads, re-parenting and Instantiate.
    friend class GameObject;
    friend class SceneManager;
    friend class World;
    friend struct detail::Cloner;
    GameObject& Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject& object);
    // Moves the object and its descendants here from the scenes they are in.
    void AdoptTree(GameObject& root);
    void EraseDestroyed();
    void SetLive(bool live) { live_ = live; }

    std::string name_;
    int buildIndex_;
    bool live_;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace engine
