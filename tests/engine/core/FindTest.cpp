#include "engine/core/Find.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Instantiate.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Two kinds of one base, and a third that is not of it: a search by the base meets both kinds.
class Marker : public Behaviour {
public:
    ENGINE_COMPONENT(Marker)
};
class Pickup : public Behaviour {
public:
    ENGINE_COMPONENT(Pickup)
};
class Trap : public Pickup {
public:
    ENGINE_COMPONENT(Trap)
};

template <class T>
std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const T* found : FindObjectsOfType<T>()) names.push_back(found->gameObject().name);
    return names;
}

using Seen = std::vector<std::string>;

// A search by type keeps to the scenes' order of objects however the objects came to hold the type, and
// sees components and objects come and go at once.
TEST(Find, FindsByTypeInTheOrderOfTheObjectsAsTheyChange) {
    World world;
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    GameObject* c = GameObject::Create("C");
    b->AddComponent<Pickup>();
    c->AddComponent<Trap>();
    a->AddComponent<Trap>();  // added last, to the oldest object: still first
    c->AddComponent<Pickup>();
    b->AddComponent<Marker>();
    EXPECT_EQ(Names<Pickup>(), (Seen{"A", "B", "C", "C"})) << "C holds two, in its own order";
    EXPECT_EQ(Names<Trap>(), (Seen{"A", "C"}));
    EXPECT_EQ(Names<Marker>(), (Seen{"B"}));
    EXPECT_EQ(FindObjectOfType<Pickup>()->gameObject().name, "A");

    a->SetActive(false);
    EXPECT_EQ(Names<Pickup>(), (Seen{"B", "C", "C"}));
    EXPECT_EQ(FindObjectOfType<Pickup>()->gameObject().name, "B");

    Destroy(b->GetComponent<Pickup>());
    Destroy(c->GetComponent<Trap>());
    world.Step(1.0f / 60);
    EXPECT_EQ(Names<Pickup>(), (Seen{"C"}));
    EXPECT_TRUE(Names<Trap>().empty());

    // A copy comes after everything there was; a template in the store is never found.
    GameObject* store = GameObject::Create("Template", world.templates());
    store->AddComponent<Marker>();
    GameObject* copy = Instantiate(*store);
    copy->name = "Copy";
    EXPECT_EQ(Names<Marker>(), (Seen{"B", "Copy"}));

    // Kept across loads: it moves to the kept scene, which comes after the active one.
    a->SetActive(true);
    world.scenes().DontDestroyOnLoad(*a);
    EXPECT_EQ(Names<Pickup>(), (Seen{"C", "A"}));

    Destroy(c);
    world.Step(1.0f / 60);
    EXPECT_EQ(Names<Pickup>(), (Seen{"A"}));
    EXPECT_EQ(Names<Behaviour>(), (Seen{"B", "Copy", "A"}));
}

}  // namespace
}  // namespace engine
