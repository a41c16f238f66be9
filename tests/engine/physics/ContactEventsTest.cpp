#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace engine;
using namespace physics_test;

namespace {

// Steps at which `receiver` heard `kind` from `other`.
std::vector<long> StepsOf(const ContactLog& log, const std::string& receiver, const std::string& kind,
                          const std::string& other) {
    std::vector<long> steps;
    std::string prefix = receiver + " " + kind + " " + other + " @";
    for (const auto& line : log.lines)
        if (line.rfind(prefix, 0) == 0) steps.push_back(std::stol(line.substr(prefix.size())));
    return steps;
}

// One enter, then a stay on every fixed step without a gap, then one exit right after the last stay.
void ExpectContinuousContact(const ContactLog& log, const std::string& receiver, const std::string& other,
                             const std::string& family, int minStays) {
    auto enters = StepsOf(log, receiver, family + "Enter", other);
    auto stays = StepsOf(log, receiver, family + "Stay", other);
    auto exits = StepsOf(log, receiver, family + "Exit", other);
    ASSERT_EQ(enters.size(), 1u) << receiver;
    ASSERT_EQ(exits.size(), 1u) << receiver;
    ASSERT_GE(static_cast<int>(stays.size()), minStays) << receiver;
    EXPECT_EQ(stays.front(), enters.front() + 1);
    for (size_t i = 1; i < stays.size(); ++i)
        EXPECT_EQ(stays[i], stays[i - 1] + 1) << "gap before stay " << i;
    EXPECT_EQ(exits.front(), stays.back() + 1);
}

// Destroys whatever enters its trigger, from inside the callback.
struct Killer : Behaviour {
    ENGINE_COMPONENT(Killer)
    void OnTriggerEnter(Collider& other) override { Destroy(&other.gameObject()); }
};

// Keeps the last collision it was told of.
struct Catcher : Behaviour {
    ENGINE_COMPONENT(Catcher)
    Collision last;
    int enters = 0;
    void OnCollisionEnter(const Collision& c) override {
        last = c;
        ++enters;
    }
};

}  // namespace

// A dynamic box rests on the floor for a second (too short to fall asleep), then is lifted away.
TEST(ContactEvents, RestingBodyGetsOneEnterAStayEveryStepAndOneExit) {
    World world;
    ContactLog log;
    GameObject* floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    floor->AddComponent<Recorder>(&log);
    GameObject* crate = Box("Crate", {0, 0.6f, 0}, {1, 1, 1});
    crate->AddComponent<Recorder>(&log);
    Rigidbody* rb = Body(crate, false);
    world.Advance(1.0f, kFrame);
    ASSERT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
    ASSERT_FALSE(rb->IsSleeping());
    crate->transform().SetPosition({0, 5, 0});
    world.Advance(0.2f, kFrame);
    ExpectContinuousContact(log, "Crate", "Floor", "Collision", 40);
    ExpectContinuousContact(log, "Floor", "Crate", "Collision", 40);
}

// A crate left on the floor inside a trigger zone falls asleep: both contacts go quiet while it sleeps,
// and lifting it away still ends each of them once.
TEST(ContactEvents, SleepingBodyGetsNoStaysButStillOneExit) {
    World world;
    ContactLog log;
    GameObject* floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    floor->AddComponent<Recorder>(&log);
    GameObject* zone = Box("Zone", {0, 0.5f, 0}, {3, 3, 3});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    zone->AddComponent<Recorder>(&log);
    GameObject* crate = Box("Crate", {0, 0.6f, 0}, {1, 1, 1});
    crate->AddComponent<Recorder>(&log);
    Rigidbody* rb = Body(crate, false);
    for (int frame = 0; frame < 500 && !rb->IsSleeping(); ++frame) world.Step(kFrame);
    ASSERT_TRUE(rb->IsSleeping());
    const char* families[] = {"CollisionStay", "TriggerStay"};
    std::vector<int> staysWhenAsleep;
    for (const char* family : families) staysWhenAsleep.push_back(log.Count("Crate", family));
    world.Advance(1.0f, kFrame);
    ASSERT_TRUE(rb->IsSleeping());
    for (size_t i = 0; i < 2; ++i)
        EXPECT_EQ(log.Count("Crate", families[i]), staysWhenAsleep[i]) << families[i];
    EXPECT_EQ(log.Count("Floor", "CollisionStay"), staysWhenAsleep[0]);
    EXPECT_EQ(log.Count("Zone", "TriggerStay"), staysWhenAsleep[1]);
    crate->transform().SetPosition({0, 5, 0});
    world.Advance(0.2f, kFrame);
    for (const char* receiver : {"Crate", "Floor"})
        EXPECT_EQ(log.Count(receiver, "CollisionExit"), 1) << receiver;
    for (const char* receiver : {"Crate", "Zone"})
        EXPECT_EQ(log.Count(receiver, "TriggerExit"), 1) << receiver;
    EXPECT_EQ(log.Count("Crate", "CollisionEnter"), 1);
    EXPECT_EQ(log.Count("Crate", "TriggerEnter"), 1);
}

// A kinematic body slides through a static trigger over several seconds.
TEST(ContactEvents, BodyCrossingTriggerGetsOneEnterAStayEveryStepAndOneExit) {
    World world;
    ContactLog log;
    GameObject* zone = Box("Zone", {0, 0, 0}, {4, 2, 4});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    zone->AddComponent<Recorder>(&log);
    GameObject* walker = Box("Walker", {-4, 0, 0}, {1, 1, 1});
    walker->AddComponent<Recorder>(&log);
    Body(walker, true);
    for (int i = 0; i < 400; ++i) {  // 1.6 m/s for 8 s
        walker->transform().SetPosition(walker->transform().position() + Vector3(1.6f * kFrame, 0, 0));
        world.Step(kFrame);
    }
    ExpectContinuousContact(log, "Zone", "Walker", "Trigger", 150);
    ExpectContinuousContact(log, "Walker", "Zone", "Trigger", 150);
    EXPECT_EQ(log.Count("Zone", "CollisionEnter"), 0);
}

TEST(ContactEvents, TriggerEnteredByTwoCollidersOfOneObjectReportsBoth) {
    World world;
    ContactLog log;
    GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    zone->AddComponent<Recorder>(&log);
    GameObject* pair = GameObject::Create("Pair");
    pair->transform().SetPosition({0, 0, 5});
    auto* front = pair->AddComponent<BoxCollider>();
    front->SetSize({0.5f, 0.5f, 0.5f});
    front->SetCenter({0, 0, -0.4f});
    auto* back = pair->AddComponent<SphereCollider>();
    back->SetRadius(0.25f);
    back->SetCenter({0, 0, 0.4f});
    pair->AddComponent<Recorder>(&log);
    Body(pair, true);
    world.Step(kFrame);
    pair->transform().SetPosition({0, 0, 0});
    world.Step(kFrame);
    EXPECT_EQ(log.Count("Zone", "TriggerEnter"), 2);
    EXPECT_EQ(log.Count("Pair", "TriggerEnter"), 2);
    // The two reports name the two different colliders: leaving takes two exits as well.
    pair->transform().SetPosition({0, 0, 10});
    world.Step(kFrame);
    EXPECT_EQ(log.Count("Zone", "TriggerExit"), 2);
}

// A crate dropped onto the floor inside a zone: in the step both start, the trigger enter comes first on
// both objects, and a disabled script hears both.
TEST(ContactEvents, TriggerEventsOfAStepComeBeforeItsCollisionEventsAndReachDisabledScripts) {
    World world;
    ContactLog log;
    Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject* zone = Box("Zone", {0, 0.5f, 0}, {3, 3, 3});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    GameObject* crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    crate->AddComponent<Recorder>(&log)->SetEnabled(false);
    Body(crate, false);
    world.Step(kFrame);
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0].rfind("Crate TriggerEnter Zone", 0), 0u) << log.lines[0];
    EXPECT_EQ(log.lines[1].rfind("Crate CollisionEnter Floor", 0), 0u) << log.lines[1];
}

// Which pairs report what: collisions need a dynamic body, triggers any body, static pairs nothing.
TEST(ContactEvents, PairKindsFollowTheEventTable) {
    struct Case {
        const char* name;
        int moverKind;  // 0 static, 1 kinematic, 2 dynamic
        bool moverTrigger;
        int restKind;
        bool restTrigger;
        const char* expected;  // "Collision", "Trigger" or ""
    };
    const Case cases[] = {
        {"dynamic-static", 2, false, 0, false, "Collision"},
        {"dynamic-kinematic", 2, false, 1, false, "Collision"},
        {"kinematic-static", 1, false, 0, false, ""},
        {"kinematic-kinematic", 1, false, 1, false, ""},
        {"static-static", 0, false, 0, false, ""},
        {"kinematic-static trigger", 1, false, 0, true, "Trigger"},
        {"static-static trigger", 0, false, 0, true, ""},
        {"kinematic trigger-static", 1, true, 0, false, "Trigger"},
        {"dynamic-static trigger", 2, false, 0, true, "Trigger"},
        {"kinematic trigger-kinematic trigger", 1, true, 1, true, "Trigger"},
        {"dynamic trigger-static", 2, true, 0, false, "Trigger"},
        {"dynamic trigger-static trigger", 2, true, 0, true, "Trigger"},
        {"static trigger-static trigger", 0, true, 0, true, ""},
    };
    for (const Case& c : cases) {
        World world;
        ContactLog log;
        GameObject* rest = Box("Rest", {0, 0, 0}, {2, 2, 2});
        rest->GetComponent<BoxCollider>()->SetIsTrigger(c.restTrigger);
        rest->AddComponent<Recorder>(&log);
        if (c.restKind) Body(rest, c.restKind == 1, false);
        GameObject* mover = Box("Mover", {0, 0.5f, 0}, {1, 1, 1});
        mover->GetComponent<BoxCollider>()->SetIsTrigger(c.moverTrigger);
        mover->AddComponent<Recorder>(&log);
        if (c.moverKind) Body(mover, c.moverKind == 1, false);
        world.Advance(0.1f, kFrame);
        std::string expected = c.expected;
        if (expected.empty()) {
            EXPECT_TRUE(log.lines.empty()) << c.name << ": " << log.lines.front();
        } else {
            EXPECT_EQ(log.Count("Rest", expected + "Enter"), 1) << c.name;
            EXPECT_EQ(log.Count("Mover", expected + "Enter"), 1) << c.name;
            std::string other = expected == "Trigger" ? "Collision" : "Trigger";
            EXPECT_EQ(log.Count("Rest", other + "Enter"), 0) << c.name;
        }
    }
}

// Leaving mid-contact: the partner that remains hears one exit; the one that left hears nothing, and a
// destroyed collider is silent on both sides.
TEST(ContactEvents, LeavingMidContactNeverCallsBackTheObjectThatLeft) {
    enum class Leave { Deactivate, DisableCollider, Destroy, DestroyInsideCallback };
    struct Case {
        const char* name;
        Leave how;
        int zoneExits;
    };
    const Case cases[] = {
        {"deactivate", Leave::Deactivate, 1},
        {"disable collider", Leave::DisableCollider, 1},
        {"destroy", Leave::Destroy, 0},
        {"destroy inside the enter callback", Leave::DestroyInsideCallback, 0},
    };
    for (const Case& c : cases) {
        World world;
        ContactLog log;
        GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
        zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
        zone->AddComponent<Recorder>(&log);
        GameObject* visitor = Box("Visitor", {0, 0, 0}, {1, 1, 1});
        visitor->AddComponent<Recorder>(&log);
        Body(visitor, true);
        if (c.how == Leave::DestroyInsideCallback) zone->AddComponent<Killer>();
        // Taken while the visitor surely lives: the killer destroys it during the first advance.
        Ref<GameObject> visitorRef(visitor);
        world.Advance(0.1f, kFrame);
        ASSERT_EQ(log.Count("Zone", "TriggerEnter"), 1) << c.name;
        switch (c.how) {
            case Leave::Deactivate:
                visitor->SetActive(false);
                break;
            case Leave::DisableCollider:
                visitor->GetComponent<BoxCollider>()->SetEnabled(false);
                break;
            case Leave::Destroy:
                Destroy(visitor);
                break;
            case Leave::DestroyInsideCallback:
                break;
        }
        world.Step(kFrame);  // a destroyed object lives to the end of this frame
        size_t before = log.lines.size();
        world.Advance(0.5f, kFrame);
        EXPECT_EQ(log.Count("Zone", "TriggerExit"), c.zoneExits) << c.name;
        int visitorAfter = 0;
        for (size_t i = before; i < log.lines.size(); ++i)
            if (log.lines[i].rfind("Visitor ", 0) == 0) ++visitorAfter;
        EXPECT_EQ(visitorAfter, 0) << c.name;
        if (c.how == Leave::Destroy || c.how == Leave::DestroyInsideCallback) {
            EXPECT_FALSE(visitorRef) << c.name;
            EXPECT_EQ(world.GetSystem<PhysicsSystem>().bodyCount(), 0) << c.name;
            EXPECT_EQ(world.GetSystem<PhysicsSystem>().colliderCount(), 1) << c.name;
        }
        EXPECT_EQ(world.GetSystem<PhysicsSystem>().touchingPairCount(), 0) << c.name;
    }
}

TEST(ContactEvents, ReactivatedObjectEntersAgain) {
    World world;
    ContactLog log;
    GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    zone->AddComponent<Recorder>(&log);
    GameObject* visitor = Box("Visitor", {0, 0, 0}, {1, 1, 1});
    Body(visitor, true);
    world.Advance(0.1f, kFrame);
    visitor->SetActive(false);
    world.Advance(0.1f, kFrame);
    visitor->SetActive(true);
    world.Advance(0.1f, kFrame);
    EXPECT_EQ(log.Count("Zone", "TriggerEnter"), 2);
    EXPECT_EQ(log.Count("Zone", "TriggerExit"), 1);
}


// A contact nobody listens to is not kept; a listener added while it lasts hears it begin, then stay.
TEST(ContactEvents, UnheardContactIsNotKeptAndALateListenerHearsItEnter) {
    World world;
    ContactLog log;
    Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject* crate = Box("Crate", {0, 0.6f, 0}, {1, 1, 1});
    Body(crate, false);
    world.Advance(0.5f, kFrame);
    ASSERT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
    EXPECT_EQ(world.GetSystem<PhysicsSystem>().touchingPairCount(), 0);
    crate->AddComponent<Recorder>(&log);
    world.Advance(0.2f, kFrame);
    EXPECT_EQ(world.GetSystem<PhysicsSystem>().touchingPairCount(), 1);
    EXPECT_EQ(log.Count("Crate", "CollisionEnter"), 1);
    EXPECT_GE(log.Count("Crate", "CollisionStay"), 10);
    EXPECT_EQ(log.Count("Crate", "CollisionExit"), 0);
}
// A child collider of a body reports to its own object and to the body's object.
TEST(ContactEvents, CompoundChildReportsToItsObjectAndTheBodyObject) {
    World world;
    ContactLog log;
    GameObject* floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject* root = GameObject::Create("Root");
    root->transform().SetPosition({0, 1, 0});
    root->AddComponent<Recorder>(&log);
    GameObject* foot = Box("Foot", {0, 0.5f, 0}, {0.5f, 0.5f, 0.5f});
    foot->transform().SetParent(&root->transform());
    foot->AddComponent<Recorder>(&log);
    Body(root, false);
    world.Advance(1.5f, kFrame);
    EXPECT_EQ(log.Count("Foot", "CollisionEnter"), 1);
    EXPECT_EQ(log.Count("Root", "CollisionEnter"), 1);
    EXPECT_EQ(log.Count("Floor", "CollisionEnter"), 0);  // no recorder there: nothing else hears it
    // The body carries the child: the foot rests on the floor, the root 0.5 m above it.
    EXPECT_NEAR(foot->transform().position().y, 0.25f, 0.05f);
    EXPECT_NEAR(root->transform().position().y, 0.75f, 0.05f);
    (void)floor;
}

TEST(ContactEvents, LayerChangeTakesEffectAtOnce) {
    World world;
    ContactLog log;
    const int projectile = NamedLayer(20, "Shot");
    const int enemy = NamedLayer(21, "Ground");
    Physics::IgnoreLayerCollision(projectile, enemy);
    Box("Floor", {0, -0.5f, 0}, {10, 1, 10}, enemy);
    GameObject* crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    crate->AddComponent<Recorder>(&log);
    Body(crate, false);
    world.Advance(0.5f, kFrame);
    ASSERT_EQ(log.Count("Crate", "CollisionEnter"), 1);
    // Queries see the new layer in the same frame.
    const uint32_t projectileMask = 1u << projectile;
    EXPECT_FALSE(Physics::Raycast({0, 3, 0}, vec3::down, 5, projectileMask));
    crate->layer = projectile;
    EXPECT_TRUE(Physics::Raycast({0, 3, 0}, vec3::down, 5, projectileMask));
    // The next step drops the contact, and the crate falls through the floor it no longer touches.
    world.Step(kFrame);
    EXPECT_EQ(log.Count("Crate", "CollisionExit"), 1);
    world.Advance(1.0f, kFrame);
    EXPECT_LT(crate->transform().position().y, -1.0f);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(enemy, projectile));
}

TEST(ContactEvents, CollisionCarriesTheOtherSideAndContactNormals) {
    World world;
    GameObject* floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject* ball = GameObject::Create("Ball");
    ball->transform().SetPosition({0, 2, 0});
    ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
    Rigidbody* rb = Body(ball, false);
    auto* catcher = ball->AddComponent<Catcher>();
    world.Advance(1.5f, kFrame);
    ASSERT_EQ(catcher->enters, 1);
    EXPECT_EQ(catcher->last.gameObject, floor);
    EXPECT_EQ(catcher->last.rigidbody, nullptr);
    ASSERT_GT(catcher->last.contactCount(), 0);
    EXPECT_GT(catcher->last.GetContact(0).normal.y, 0.9f);  // from the floor towards the ball
    EXPECT_GT(catcher->last.relativeVelocity.y, 3.0f);      // the floor rises towards the falling ball
    EXPECT_NEAR(rb->velocity().y, 0.0f, 0.1f);
}

// A collider whose trigger flag flips while it touches something ends the old kind of contact before the
// new kind begins, on both sides and within the same step: a listener never sees two kinds at once.
TEST(ContactEvents, TriggerFlagFlippedMidContactEndsTheOldKindBeforeTheNewBegins) {
    World world;
    ContactLog log;
    GameObject* floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    floor->AddComponent<Recorder>(&log);
    GameObject* crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    crate->AddComponent<Recorder>(&log);
    Body(crate, false);
    world.Advance(0.5f, kFrame);
    ASSERT_EQ(log.Count("Crate", "CollisionEnter"), 1);
    struct Flip {
        bool toTrigger;
        const char* exit;
        const char* enter;
    };
    // Turned into a trigger, the floor lets the crate sink; one step later it still overlaps the crate
    // when it turns solid again.
    for (const Flip& flip :
         {Flip{true, "CollisionExit", "TriggerEnter"}, Flip{false, "TriggerExit", "CollisionEnter"}}) {
        log.lines.clear();
        floor->GetComponent<BoxCollider>()->SetIsTrigger(flip.toTrigger);
        world.Step(kFrame);
        const long step = FixedStep();
        for (const auto& [receiver, other] : {std::pair{"Crate", "Floor"}, std::pair{"Floor", "Crate"}}) {
            std::vector<std::string> heard;
            for (const std::string& line : log.lines)
                if (line.rfind(std::string(receiver) + " ", 0) == 0) heard.push_back(line);
            const std::string suffix = std::string(" ") + other + " @" + std::to_string(step);
            EXPECT_EQ(heard, (std::vector<std::string>{receiver + std::string(" ") + flip.exit + suffix,
                                                       receiver + std::string(" ") + flip.enter + suffix}))
                << (flip.toTrigger ? "solid to trigger" : "trigger to solid");
        }
    }
}
