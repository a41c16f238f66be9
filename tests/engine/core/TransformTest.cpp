/*
 * Checks a tree of transforms against hand-computed poses: world values composed from local ones,
 * reparenting, sibling order, path lookup and change notices. The fixture holds a World for the
 * length of a test, and objects are created in it by name, optionally under a parent. Most tests
 * alter one node and then read another, so they show that a change reaches descendants. Reading
 * matters as well as writing, because a watcher is told once and then stays quiet until the pose
 * is read again.
 */
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// The tolerance bounds the length of the difference, so errors on the three axes add up together
// instead of being judged one by one.
bool Near(Vector3 a, Vector3 b, float tolerance = 1e-4f) { return glm::length(a - b) < tolerance; }

class ParentWatcher : public Behaviour {
public:
    ENGINE_COMPONENT(ParentWatcher)
    int changes = 0;
    void OnTransformParentChanged() override { ++changes; }
};

// Counts notices without reading the pose, since a read inside the callback would make the next
// change tell it again.
struct CountingWatcher : TransformWatcher {
    int told = 0;
    void OnTransformChanged() override { ++told; }
};

class TransformTest : public ::testing::Test {
protected:
    // Passing false keeps the local values, so a new child starts at its parent's pose. The parent
    // must belong to the fixture's world, which is constructed before the test body runs.
    Transform& Make(const char* name, Transform* parent = nullptr) {
        Transform& t = GameObject::Create(name)->transform();
        if (parent) t.SetParent(parent, false);
        return t;
    }
    World world;
};

TEST_F(TransformTest, WorldPoseComposesThroughParents) {
    Transform& parent = Make("Parent");
    parent.SetPosition({10, 0, 0});
    // A quarter turn about y takes +z to +x and +x to -z, which the expected values below rely on.
    parent.SetRotation(Euler(0, 90, 0));
    parent.SetLocalScale({2, 2, 2});
    Transform& child = Make("Child", &parent);
    child.SetLocalPosition({1, 0, 0});
    // Scale first, then rotation, then translation: (1, 0, 0) becomes (2, 0, 0), then (0, 0, -2),
    // then (10, 0, -2).
    EXPECT_TRUE(Near(child.position(), {10, 0, -2}));
    EXPECT_TRUE(Near(child.forward(), vec3::right));
    EXPECT_TRUE(Near(child.lossyScale(), {2, 2, 2}));
    EXPECT_TRUE(Near(parent.TransformPoint({0, 0, 1}), {12, 0, 0}));
    EXPECT_TRUE(Near(parent.InverseTransformPoint({12, 0, 0}), {0, 0, 1}));
    EXPECT_TRUE(Near(parent.TransformDirection(vec3::forward), vec3::right)) << "directions ignore scale";
    EXPECT_TRUE(Near(parent.TransformVector(vec3::forward), {2, 0, 0})) << "vectors take scale";
    EXPECT_TRUE(Near(parent.InverseTransformDirection(vec3::right), vec3::forward));

    child.SetPosition({0, 5, 0});
    EXPECT_TRUE(Near(child.position(), {0, 5, 0}));
    EXPECT_TRUE(Near(child.localPosition(), parent.InverseTransformPoint({0, 5, 0})));
    parent.SetPosition({0, 0, 0});
    EXPECT_TRUE(Near(child.position(), {-10, 5, 0})) << "moving the parent carries the child";
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseOrTheLocals) {
    Transform& parent = Make("Parent");
    parent.SetPosition({0, 3, 0});
    parent.SetRotation(Euler(0, 45, 0));
    Transform& a = Make("A");
    a.SetPosition({1, 1, 1});
    a.SetRotation(Euler(10, 0, 0));
    // Without a second argument SetParent keeps the world pose and recomputes the locals.
    a.SetParent(&parent);
    EXPECT_TRUE(Near(a.position(), {1, 1, 1}));
    EXPECT_LT(Angle(a.rotation(), Euler(10, 0, 0)), 0.01f);

    Transform& b = Make("B");
    b.SetLocalPosition({1, 0, 0});
    b.SetParent(&parent, false);
    EXPECT_TRUE(Near(b.localPosition(), {1, 0, 0}));
    EXPECT_TRUE(Near(b.position(), parent.TransformPoint({1, 0, 0})));

    b.SetParent(nullptr);
    EXPECT_EQ(b.parent(), nullptr);
    // B leaves with the pose it had under the parent, about (0.71, 3, -0.71), not with its local
    // (1, 0, 0).
    EXPECT_TRUE(Near(b.position(), parent.TransformPoint({1, 0, 0})));

    // Under a scaled parent the world size stays too: the local scale makes up for the parent's.
    parent.SetLocalScale({2, 4, 1});
    Transform& c = Make("C");
    c.SetPosition({2, 0, 0});
    c.SetParent(&parent);
    EXPECT_TRUE(Near(c.lossyScale(), {1, 1, 1}));
    // The quotient is taken axis by axis, 1/2, 1/4 and 1/1, although the parent is turned 45
    // degrees relative to C.
    EXPECT_TRUE(Near(c.localScale(), {0.5f, 0.25f, 1}));
    EXPECT_TRUE(Near(c.position(), {2, 0, 0}));
}

TEST_F(TransformTest, CannotBecomeAChildOfItsOwnDescendant) {
    Transform& root = Make("Root");
    Transform& child = Make("Child", &root);
    Transform& grandchild = Make("Grandchild", &child);
    // Emptied first so that the message found below can come only from the refused call.
    Log::Clear();
    root.SetParent(&grandchild);
    EXPECT_TRUE(Log::Contains("cannot become a child of its own descendant"));
    // A refused call leaves the hierarchy as it was; accepting it would close a loop that a walk
    // up to the root could not leave.
    EXPECT_EQ(root.parent(), nullptr);
    EXPECT_EQ(&grandchild.root(), &root);
    EXPECT_TRUE(grandchild.IsChildOf(root));
    EXPECT_FALSE(root.IsChildOf(grandchild));
}

TEST_F(TransformTest, ChildrenOrderAndFind) {
    Transform& root = Make("Root");
    Transform& a = Make("A", &root);
    Transform& b = Make("B", &root);
    Transform& c = Make("C", &root);
    Transform& deep = Make("Deep", &b);
    EXPECT_EQ(root.Find("B/Deep"), &deep);
    EXPECT_EQ(root.Find("Deep"), nullptr) << "a plain name is a direct child";
    EXPECT_EQ(root.Find("B/Missing"), nullptr);
    // The order goes from A, B, C to C, A, B, and then to C, B, A once A is sent last.
    c.SetAsFirstSibling();
    EXPECT_EQ(root.GetChild(0), &c);
    EXPECT_EQ(a.GetSiblingIndex(), 1);
    a.SetAsLastSibling();
    EXPECT_EQ(root.GetChild(2), &a);
    EXPECT_EQ(root.childCount(), 3);
}

TEST_F(TransformTest, ChangesReachDescendantsAndParentChangesAreTold) {
    Transform& root = Make("Root");
    Transform& child = Make("Child", &root);
    ParentWatcher* watcher = child.gameObject().AddComponent<ParentWatcher>();
    uint32_t before = child.changeCount();
    root.SetLocalPosition({1, 0, 0});
    EXPECT_GT(child.changeCount(), before);
    Transform& other = Make("Other");
    root.SetParent(&other);
    EXPECT_EQ(watcher->changes, 1) << "an ancestor's new parent is a change for the child too";
}

// A watcher hears the first change after the pose was read, its own or an ancestor's, and the change count
// grows at every change, across a new parent too.
TEST_F(TransformTest, WatchersHearTheFirstChangeAfterEachRead) {
    Transform& root = Make("Root");
    Transform& middle = Make("Middle", &root);
    Transform& leaf = Make("Leaf", &middle);
    CountingWatcher watcher;
    leaf.AddWatcher(watcher);
    // The value is dropped on purpose: the read is what makes the watcher due for a notice.
    leaf.position();
    uint32_t count = leaf.changeCount();
    root.SetLocalPosition({1, 0, 0});
    middle.SetLocalRotation(Euler(0, 90, 0));
    leaf.SetLocalPosition({0, 0, 1});
    // Three changes without a read between them give one notice, while the change count still
    // rises by three.
    EXPECT_EQ(watcher.told, 1);
    EXPECT_EQ(leaf.changeCount(), count + 3);
    // Middle's quarter turn takes leaf's (0, 0, 1) to (1, 0, 0), and root adds another (1, 0, 0).
    // This read also readies the watcher for the next change.
    EXPECT_TRUE(Near(leaf.position(), {2, 0, 0}));
    root.SetLocalPosition({2, 0, 0});
    EXPECT_EQ(watcher.told, 2);
    EXPECT_TRUE(Near(leaf.position(), {3, 0, 0}));

    count = leaf.changeCount();
    Transform& other = Make("Other");
    other.SetPosition({0, 5, 0});
    middle.SetParent(&other);
    EXPECT_EQ(watcher.told, 3);
    EXPECT_GT(leaf.changeCount(), count);
    EXPECT_TRUE(Near(leaf.position(), {3, 0, 0})) << "the world pose stays";
    // The watcher is a local and leaf lives on in the fixture's world, so it is taken off before
    // it goes out of scope. The read just above had made it due again, so silence after the next
    // move proves the removal.
    leaf.RemoveWatcher(watcher);
    other.SetPosition({0, 6, 0});
    EXPECT_EQ(watcher.told, 3);
}

TEST_F(TransformTest, LookAtRotateAndTranslate) {
    Transform& t = Make("Eye");
    t.SetPosition({0, 0, -5});
    t.LookAt({5, 0, -5});
    EXPECT_TRUE(Near(t.forward(), vec3::right));
    t.Translate({0, 0, 2});  // along its own forward
    EXPECT_TRUE(Near(t.position(), {2, 0, -5}));
    t.Translate({0, 0, 2}, Space::World);
    EXPECT_TRUE(Near(t.position(), {2, 0, -3}));
    t.Rotate({0, 90, 0});
    // The turn is added to the one LookAt left: from facing +x, another 90 degrees about y faces
    // -z.
    EXPECT_TRUE(Near(t.forward(), vec3::back));
}

TEST_F(TransformTest, ParentingIntoAnotherSceneMovesTheObject) {
    Transform& kept = Make("Kept");
    world.scenes().DontDestroyOnLoad(kept.gameObject());
    Transform& child = Make("Child");
    child.SetParent(&kept);
    EXPECT_EQ(child.gameObject().scene(), &world.scenes().dontDestroyOnLoadScene());
}

}  // namespace
}  // namespace engine
