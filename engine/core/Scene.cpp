#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex, bool live)
    : name_(std::move(name)), buildIndex_(buildIndex), live_(live) {}

Scene::~Scene() {
    // Children go before their parents so that no transform points at a freed parent.
    while (!objects_.empty()) objects_.pop_back();
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& object : objects_)
        if (!object->transform().parent()) roots.push_back(object.get());
    return roots;
}

GameObject& Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    objects_.push_back(std::move(object));
    return *objects_.back();
}

std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& o) { return o.get() == &object; });
    if (it == objects_.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    objects_.erase(it);
    owned->scene_ = nullptr;
    return owned;
}

void Scene::AdoptTree(GameObject& root) {
    Scene* from = root.scene();
    if (from && from != this) Adopt(from->Release(root));
    for (Transform* child : root.transform().children()) AdoptTree(child->gameObject());
}

void Scene::EraseDestroyed() {
    // Release in reverse creation order, so children (created after their parents) go first.
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it)
        if ((*it)->destroyRequested()) it->reset();
    std::erase_if(objects_, [](auto& o) { return o == nullptr; });
}

}  // namespace engine
