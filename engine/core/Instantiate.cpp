/*
 * Copies a hierarchy in stages: list the sources, clone each one alone, rebuild the parent links
 * among the clones, hand them to a scene, set the pose, and only then wake the tree. The source
 * and copy lists run in parallel, with the root at index 0. The public overloads differ only in
 * the parent and pose they pass on.
 */
#include "engine/core/Instantiate.h"

#include <optional>
#include <unordered_map>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace engine {
namespace {
struct Pose {
    Vector3 position;
    Quaternion rotation;
};

// Lists parents before their children and leaves out the whole subtree of a child being destroyed.
// The root itself is not tested.
void CollectTree(const GameObject& root, std::vector<const GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.transform().children())
        if (!child->gameObject().destroyRequested()) CollectTree(child->gameObject(), out);
}
}  // namespace

// The one place outside the object model that may copy objects alone and wake a copied tree.
struct detail::Cloner {
    static GameObject* CloneTree(const GameObject& original, Transform* parent, std::optional<Pose> pose);
};

GameObject* detail::Cloner::CloneTree(const GameObject& original, Transform* parent,
                                      std::optional<Pose> pose) {
    std::vector<const GameObject*> sources;
    CollectTree(original, sources);

    std::vector<std::unique_ptr<GameObject>> copies;
    copies.reserve(sources.size());
    {
        detail::CloneScope scope;
        for (const GameObject* source : sources) {
            // Handles for the whole tree are reserved before the first clone is made, so a
            // reference to an object later in the list can already be pointed at its copy.
            scope.Reserve(source->handle());
            for (const auto& component : source->components()) scope.Reserve(component->handle());
        }
        for (const GameObject* source : sources) copies.push_back(source->CloneAlone());
    }

    std::unordered_map<const GameObject*, GameObject*> copyOf;
    for (size_t i = 0; i < sources.size(); ++i) copyOf[sources[i]] = copies[i].get();
    // Starts at 1 because the root's parent is outside the copied set and at() would throw for it.
    for (size_t i = 1; i < sources.size(); ++i) {
        GameObject& parentCopy = *copyOf.at(&sources[i]->transform().parent()->gameObject());
        copies[i]->Reparent(&parentCopy.transform());
    }

    GameObject& root = *copies.front();
    root.name = original.name + "(Clone)";
    if (parent) root.Reparent(parent);  // before it joins a scene, so nothing is told yet
    Scene& scene = parent && parent->gameObject().scene() ? *parent->gameObject().scene()
                                                          : World::Current().scenes().GetActiveScene();
    for (auto& copy : copies) scene.Adopt(std::move(copy));

    Transform& transform = root.transform();
    if (pose) {
        transform.SetPositionAndRotation(pose->position, pose->rotation);
    } else if (!parent) {
        // Without a parent, the copied local pose would be read as a world pose. An original at
        // local x 1 under a plain parent at x 5 must give a copy at x 6, not 1.
        transform.SetPositionAndRotation(original.transform().position(), original.transform().rotation());
    }
    // Comes last so that Awake sees the finished hierarchy, scene and pose.
    if (scene.live() && root.activeInHierarchy()) World::Current().ActivateTree(root);
    return &root;
}

GameObject* Instantiate(const GameObject& original) {
    return detail::Cloner::CloneTree(original, nullptr, std::nullopt);
}

GameObject* Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    std::optional<Pose> pose;
    if (worldPositionStays) pose = Pose{original.transform().position(), original.transform().rotation()};
    return detail::Cloner::CloneTree(original, parent, pose);
}

GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                        Transform* parent) {
    return detail::Cloner::CloneTree(original, parent, Pose{position, rotation});
}

}  // namespace engine
