/*
 * Keeps a scene's objects in creation or adoption order, together with an index from component
 * type to the objects holding it. Adopt and Release move ownership in and out and update that
 * index with each move, while the Note methods cover single components. EraseDestroyed later frees
 * the objects whose destruction was requested.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Component.h"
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
    // The counter never goes back, so an object moved in from another scene orders after those
    // already here.
    object->sceneOrder_ = nextOrder_++;
    NoteAllComponents(*object, true);
    objects_.push_back(std::move(object));
    return *objects_.back();
}

// The reference points into holders_, so adding a component of a new type can invalidate it. A
// type not yet seen gets a shared empty list.
const std::vector<GameObject*>& Scene::HoldersOf(size_t typeIndex) const {
    static const std::vector<GameObject*> none;
    return typeIndex < holders_.size() ? holders_[typeIndex] : none;
}

void Scene::NoteComponentAdded(GameObject& holder, const Component& component) {
    const auto type = static_cast<size_t>(component.cachedTypeIndex());
    if (type >= holders_.size()) holders_.resize(type + 1);
    holders_[type].push_back(&holder);
}

void Scene::NoteComponentRemoved(GameObject& holder, const Component& component) {
    const auto type = static_cast<size_t>(component.cachedTypeIndex());
    if (type >= holders_.size()) return;
    auto& list = holders_[type];
    // From the back: what goes is most often what came last (shots, effects).
    for (size_t i = list.size(); i-- > 0;)
        if (list[i] == &holder) {
            // Overwriting with the last entry avoids shifting the rest: removing A from [A, B, C]
            // leaves [C, B]. Only one entry goes, so a holder with two components of the type
            // stays listed for the other.
            list[i] = list.back();
            list.pop_back();
            return;
        }
}

void Scene::NoteAllComponents(GameObject& holder, bool added) {
    for (const auto& component : holder.components_)
        added ? NoteComponentAdded(holder, *component) : NoteComponentRemoved(holder, *component);
}

std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& o) { return o.get() == &object; });
    if (it == objects_.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    objects_.erase(it);
    NoteAllComponents(*owned, false);
    owned->scene_ = nullptr;
    return owned;
}

// Each object's own scene is checked, so descendants move even when the root is already here.
// Parents are adopted before their children, which keeps them earlier in objects_.
void Scene::AdoptTree(GameObject& root) {
    Scene* from = root.scene();
    if (from && from != this) Adopt(from->Release(root));
    for (Transform* child : root.transform().children()) AdoptTree(child->gameObject());
}

void Scene::EraseDestroyed() {
    // Release in reverse creation order, so children (created after their parents) go first.
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it)
        if ((*it)->destroyRequested()) {
            // Must run before the reset, as it reads the object's component list.
            NoteAllComponents(**it, false);
            it->reset();
        }
    // Emptied slots are removed in one pass afterwards, because erasing inside the loop would
    // invalidate its iterators.
    std::erase_if(objects_, [](auto& o) { return o == nullptr; });
}

}  // namespace engine
