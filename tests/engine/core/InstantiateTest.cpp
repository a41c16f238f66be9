/*
 * Checks that Instantiate copies a whole hierarchy, points references inside it to the copied
 * parts and keeps those leading outside. The fixture builds an enemy template in the world's
 * template store, with a component that holds each kind of reference and recorders that write
 * their lifecycle calls to a shared journal. Tests copy the template and compare pointers,
 * placement and the journal. An active copy gets Awake and OnEnable within the call and Start in a
 * later step, so journal checks depend on where the world is stepped.
 */
#include "engine/core/Instantiate.h"

#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {
namespace {
using recording::Journal;
using recording::Recorder;
using Lines = std::vector<std::string>;

// Holds references inside and outside its own hierarchy, and plain values.
class Holder : public Behaviour {
public:
    ENGINE_COMPONENT(Holder)
    Ref<Transform> weapon;      // a child of the holder
    // Leads back to its own component: the copy must refer to itself, not to the template.
    Ref<Holder> self;           // itself
    Ref<GameObject> outside;    // an object of the scene
    Ref<Recorder> siblingPart;  // a component on a child
    int hitPoints = 0;
    std::vector<float> speeds;
};

class InstantiateTest : public ::testing::Test {
protected:
    // An enemy template in the inactive holding area: root (Holder, Recorder) → Weapon (Recorder) → Tip.
    GameObject& BuildTemplate() {
        Scene& store = world.templates();
        GameObject* root = GameObject::Create("Enemy", store);
        GameObject* weapon = GameObject::Create("Weapon", store);
        GameObject* tip = GameObject::Create("Tip", store);
        weapon->transform().SetParent(&root->transform(), false);
        tip->transform().SetParent(&weapon->transform(), false);
        // Distinct offsets along different axes, so that a lost or swapped parent would change the
        // tip's world position.
        weapon->transform().SetLocalPosition({0, 1, 0});
        tip->transform().SetLocalPosition({0, 0, 2});
        Holder* holder = root->AddComponent<Holder>();
        root->AddComponent<Recorder>(&journal, "Enemy");
        Recorder* part = weapon->AddComponent<Recorder>(&journal, "Weapon");
        holder->weapon = &weapon->transform();
        holder->self = holder;
        holder->siblingPart = part;
        holder->outside = sceneObject;
        holder->hitPoints = 7;
        holder->speeds = {1, 2, 3};
        return *root;
    }

    // Declared before the world and therefore destroyed after it: the recorders hold this address
    // for as long as their objects live.
    Journal journal;
    World world;
    // Initialized after the world, which must exist before an object can be created in it.
    GameObject* sceneObject = GameObject::Create("Camera");
};

TEST_F(InstantiateTest, TemplatesNeverWakeUp) {
    BuildTemplate();
    // The step gives a woken component the chance to start; an empty journal shows that the
    // template had no calls at all.
    world.Step(0.02f);
    EXPECT_TRUE(journal.empty());
}

TEST_F(InstantiateTest, DeepCopyRemapsInternalReferencesAndKeepsExternalOnes) {
    GameObject& original = BuildTemplate();
    GameObject* copy = Instantiate(original, Vector3{5, 0, 0}, kIdentity);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "Enemy(Clone)");
    Holder* holder = copy->GetComponent<Holder>();
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(copy->transform().childCount(), 1);
    Transform* weaponCopy = copy->transform().GetChild(0);
    EXPECT_EQ(weaponCopy->gameObject().name, "Weapon") << "only the root is renamed";
    EXPECT_EQ(holder->weapon.get(), weaponCopy);
    EXPECT_EQ(holder->self.get(), holder);
    EXPECT_EQ(holder->siblingPart.get(), weaponCopy->gameObject().GetComponent<Recorder>());
    EXPECT_EQ(holder->outside.get(), sceneObject) << "a reference outside the copied hierarchy is kept";
    EXPECT_EQ(holder->hitPoints, 7);
    EXPECT_EQ(holder->speeds, (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(weaponCopy->childCount(), 1);
    // Root at (5, 0, 0), weapon 1 up and tip 2 along z add up to (5, 1, 2).
    EXPECT_TRUE(Approximately(weaponCopy->GetChild(0)->position(), Vector3{5, 1, 2}));
    // With no parent given, the copy goes to the active scene, not to the store its template lives
    // in.
    EXPECT_EQ(copy->scene(), &world.scenes().GetActiveScene());

    // Remapping must write to the copy alone, so the template's reference still has to lead to its
    // own child.
    Holder* originalHolder = original.GetComponent<Holder>();
    EXPECT_EQ(originalHolder->weapon.get(), &original.transform().GetChild(0)->gameObject().transform())
        << "the template is untouched";
    EXPECT_NE(copy->GetInstanceID(), original.GetInstanceID());
}

TEST_F(InstantiateTest, ActiveCopyWakesInsideTheCallAndStartsLater) {
    GameObject& original = BuildTemplate();
    Instantiate(original);
    // Goes object by object: the root gets both calls before the child gets its first.
    EXPECT_EQ(journal, (Lines{"Enemy.Awake", "Enemy.OnEnable", "Weapon.Awake", "Weapon.OnEnable"}));
    world.Step(0.02f);
    // The first four entries, 0 to 3, came from the copy call, so index 4 is the first one written
    // by the step.
    EXPECT_EQ(journal[4], "Enemy.Start");
}

TEST_F(InstantiateTest, InactiveTemplateGivesAnInactiveCopy) {
    GameObject& original = BuildTemplate();
    // The store already keeps the template asleep; what the copy takes over is the object's own
    // active flag.
    original.SetActive(false);
    GameObject* copy = Instantiate(original);
    EXPECT_FALSE(copy->activeSelf());
    world.Step(0.02f);
    EXPECT_TRUE(journal.empty());
    copy->SetActive(true);
    EXPECT_EQ(journal.front(), "Enemy.Awake");
}

TEST_F(InstantiateTest, CopyingALiveCopyRemapsToTheNewestCopy) {
    GameObject& original = BuildTemplate();
    GameObject* first = Instantiate(original);
    // The source is itself a copy whose references were already remapped once. They have to be
    // mapped again to the new child, and the first copy must keep its own.
    GameObject* second = Instantiate(*first);
    EXPECT_EQ(second->name, "Enemy(Clone)(Clone)");
    EXPECT_EQ(second->GetComponent<Holder>()->weapon.get(), second->transform().GetChild(0));
    EXPECT_EQ(first->GetComponent<Holder>()->weapon.get(), first->transform().GetChild(0));
}

TEST_F(InstantiateTest, ParentOnlyKeepsLocalsAndPositionGivesWorld) {
    GameObject& original = BuildTemplate();
    original.transform().SetLocalPosition({1, 2, 3});
    Transform& parent = GameObject::Create("Parent")->transform();
    parent.SetPosition({10, 0, 0});
    // With only a parent, the template's local position carries over, which puts the copy at (11,
    // 2, 3) in the world.
    GameObject* local = Instantiate(original, &parent);
    EXPECT_EQ(local->transform().parent(), &parent);
    EXPECT_TRUE(Approximately(local->transform().localPosition(), Vector3{1, 2, 3}));
    // A given position and rotation are in world space, also under a parent: with the parent at x
    // = 10, the local position becomes (-10, 0, 5).
    GameObject* world_ = Instantiate(original, Vector3{0, 0, 5}, Euler(0, 90, 0), &parent);
    EXPECT_TRUE(Approximately(world_->transform().position(), Vector3{0, 0, 5}));
    EXPECT_TRUE(Approximately(world_->transform().rotation(), Euler(0, 90, 0)));
}

TEST_F(InstantiateTest, DestroyedCopyReleasesItsReferences) {
    GameObject& original = BuildTemplate();
    GameObject* copy = Instantiate(original);
    // Taken on the child before the root is destroyed, to show that the child goes with it and
    // that a reference held from outside turns empty.
    Ref<Transform> weapon(copy->transform().GetChild(0));
    Destroy(copy);
    world.Step(0.02f);
    EXPECT_FALSE(weapon);
    EXPECT_TRUE(original.GetComponent<Holder>()->weapon) << "the template's own references stay valid";
}

// Makes a copy of another template when it wakes up, as spawners and weapon holders do.
class Spawner : public Behaviour {
public:
    ENGINE_COMPONENT(Spawner)
    Ref<GameObject> prefab;
    Ref<GameObject> spawned;
    // On a copy this runs inside the Instantiate call that made it, so prefab must already be
    // filled in by then. The new object becomes a child of the spawner; without a prefab nothing
    // happens.
    void Awake() override {
        if (prefab) spawned = Instantiate(*prefab, &transform());
    }
};

TEST_F(InstantiateTest, InstantiateFromAwakeOfACopy) {
    GameObject& enemy = BuildTemplate();
    GameObject* spawnerTemplate = GameObject::Create("Spawner", world.templates());
    spawnerTemplate->AddComponent<Spawner>()->prefab = &enemy;
    // The spawner's Awake starts a second copy before this call has returned, so the inner copy
    // must not disturb the outer one. The spawner writes no journal lines, so the four expected
    // ones come from the enemy it made.
    GameObject* copy = Instantiate(*spawnerTemplate);
    Spawner* spawner = copy->GetComponent<Spawner>();
    ASSERT_TRUE(spawner->spawned);
    EXPECT_EQ(spawner->spawned->transform().parent(), &copy->transform());
    EXPECT_EQ(spawner->prefab.get(), &enemy) << "the template reference is outside the copy and kept";
    EXPECT_EQ(journal, (Lines{"Enemy.Awake", "Enemy.OnEnable", "Weapon.Awake", "Weapon.OnEnable"}));
}

}  // namespace
}  // namespace engine
