#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;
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
    // The objects holding a component of the concrete type with this index (see Component::typeIndex),
    // once per such component and in no order, so that a search by type visits only those.
    const std::vector<GameObject*>& HoldersOf(size_t typeIndex) const;
    size_t typesHeld() const { return holders_.size(); }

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
    void NoteComponentAdded(GameObject& holder, const Component& component);
    void NoteComponentRemoved(GameObject& holder, const Component& component);
    void NoteAllComponents(GameObject& holder, bool added);
    void SetLive(bool live) { live_ = live; }

    std::string name_;
    int buildIndex_;
    bool live_;
    std::vector<std::vector<GameObject*>> holders_;  // by component type index
    uint64_t nextOrder_ = 0;                         // the next adopted object's place
    std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace engine
