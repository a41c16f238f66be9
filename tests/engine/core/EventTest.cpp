/*
 * Checks the calling order of an Event, the lifetime of its listeners, what a copy of its owner
 * takes along, changes made while it is raised, and that raising it allocates nothing. Runtime
 * listeners last as long as the Connection returned for them; persistent ones are bound to a
 * target component and follow Instantiate. An alarm component owns an event and a bell component
 * records what reaches it, which lets the tests try wiring on real objects. The global operator
 * new is replaced by one that counts, and the allocation test compares the counter before and
 * after its calls.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

// Counts every heap allocation of the test program, so that a test can check a call makes none.
// Every plain, array and nothrow form is replaced: one left to the sanitizer's allocator (std::stable_sort
// takes its buffer with nothrow new) would be freed here by free() and reported as a mismatch.
// GCC cannot see that these operators pair malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
// Atomic because memory may be requested on several threads. It is constant-initialized, so
// allocations made by the constructors of other globals are counted correctly too.
std::atomic<uint64_t> allocations{0};
// Reports failure as null: the throwing operators turn that into bad_alloc, the nothrow ones pass
// it on. A size of zero asks for one byte, since malloc(0) may return null, which would look like
// a failure.
void* Allocate(std::size_t size) noexcept {
    // Relaxed is enough: the count orders no other memory access.
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
}  // namespace
void* operator new(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
// Goes through the plain form, which counts the request once and throws on failure.
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
// All the delete forms end in free, matching the malloc above. It needs no size, so the sized
// forms ignore theirs, and free accepts null, as delete requires.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace engine {
namespace {

// Raises an event; a template wires it to other objects.
class Alarm : public Behaviour {
public:
    ENGINE_COMPONENT(Alarm)
    Event<int> rang;
};

// Counts what reaches it, through a wired method or a runtime subscription it keeps.
class Bell : public Behaviour {
public:
    ENGINE_COMPONENT(Bell)
    void Ring(int volume) { heard.push_back(volume); }
    // Records the volume negated, which tells the two routes apart: a volume of 3 arrives as -3
    // here and as 3 through Ring. The listener captures this, so the connection is kept as a
    // member and ends with the bell.
    void Listen(Alarm& alarm) {
        subscription = alarm.rang.AddListener([this](int volume) { heard.push_back(-volume); });
    }
    std::vector<int> heard;
    Connection subscription;
};

TEST(Event, ListenersAreCalledInTheOrderTheyWereAdded) {
    World world;
    Bell* bell = GameObject::Create("Bell")->AddComponent<Bell>();
    Event<int> event;
    std::vector<std::string> calls;
    // The returned connections must be kept in variables: a dropped one would end its listener
    // before the event is raised. The wired listener goes between two runtime ones to show that
    // both kinds share one order.
    Connection first = event.AddListener([&](int) { calls.push_back("first"); });
    event.AddPersistentListener(bell, [&](Bell&, int) { calls.push_back("wired"); });
    Connection last = event.AddListener([&](int) { calls.push_back("last"); });
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "wired", "last"}));
}

TEST(Event, ARuntimeListenerLastsAsLongAsItsConnection) {
    World world;
    Event<int> event;
    int calls = 0;
    {
        Connection scoped = event.AddListener([&](int) { ++calls; });
        EXPECT_TRUE(scoped.connected());
        event.Invoke(1);
    }
    event.Invoke(1);
    EXPECT_EQ(calls, 1) << "gone with its connection";

    Connection moved;
    {
        Connection original = event.AddListener([&](int) { ++calls; });
        // The moved-from connection is empty, so its destruction at the end of this block does not
        // remove the listener.
        moved = std::move(original);
        EXPECT_FALSE(original.connected());
    }
    event.Invoke(1);
    EXPECT_EQ(calls, 2) << "a moved connection keeps the listener";
    // A listener belongs to one connection. If a copy shared it, the end of either could cut off
    // the other.
    Connection copied = moved;
    EXPECT_FALSE(copied.connected()) << "a copy has not subscribed";
    moved.Disconnect();
    event.Invoke(1);
    EXPECT_EQ(calls, 2);

    Connection removed = event.AddListener([&](int) { ++calls; });
    event.RemoveAllListeners();
    EXPECT_FALSE(removed.connected());
    event.Invoke(1);
    EXPECT_EQ(calls, 2);

    // Declared outside the block so that it lives longer than the event, the reverse of the first
    // case. The connection has to learn that its event is gone.
    Connection outlives;
    {
        Event<int> shortLived;
        outlives = shortLived.AddListener([&](int) { ++calls; });
    }
    EXPECT_FALSE(outlives.connected());
    outlives.Disconnect();  // the event is gone: nothing to do, nothing touched
}

TEST(Event, AComponentsSubscriptionEndsWithTheComponentAndIsNotCopied) {
    World world;
    Alarm* alarm = GameObject::Create("Alarm")->AddComponent<Alarm>();
    GameObject* bellObject = GameObject::Create("Bell");
    Bell* bell = bellObject->AddComponent<Bell>();
    // Subscribes before the copy is made, so there is a live connection that the copy could
    // wrongly take over.
    bell->Listen(*alarm);
    GameObject* copyObject = Instantiate(*bellObject);
    Bell* copy = copyObject->GetComponent<Bell>();
    alarm->rang.Invoke(3);
    EXPECT_EQ(bell->heard, std::vector<int>{-3});
    EXPECT_TRUE(copy->heard.empty()) << "the copy's connection is empty: it never subscribed";
    EXPECT_FALSE(copy->subscription.connected());

    Destroy(bellObject);
    // Destruction is settled by the step, so the listener count is read after it.
    world.Step(1.0f / 60);
    EXPECT_EQ(alarm->rang.runtimeListenerCount(), 0u);
    alarm->rang.Invoke(4);  // would reach a destroyed bell if the subscription outlived it
    EXPECT_TRUE(copy->heard.empty());
}

TEST(Event, InstantiateRetargetsWiringInsideTheCopyAndKeepsWiringOutside) {
    World world;
    Scene& store = world.templates();
    GameObject* root = GameObject::Create("Tower", store);
    GameObject* inside = GameObject::Create("Bell", store);
    inside->transform().SetParent(&root->transform(), false);
    Alarm* alarm = root->AddComponent<Alarm>();
    Bell* insideBell = inside->AddComponent<Bell>();
    Bell* outsideBell = GameObject::Create("Outside")->AddComponent<Bell>();
    alarm->rang.AddPersistentListener(insideBell, &Bell::Ring);
    // Multiplies by ten, so that a call through this wiring differs from one through Ring: raising
    // 2 gives 20 here and 2 at the inner bell.
    alarm->rang.AddPersistentListener(outsideBell, [](Bell& bell, int volume) { bell.Ring(volume * 10); });
    int runtimeCalls = 0;
    Connection runtime = alarm->rang.AddListener([&](int) { ++runtimeCalls; });

    // The inner bell has a counterpart in the copy and the wiring must switch to it. The outside
    // bell has none, so both alarms share it. The runtime listener stays with the template's
    // event.
    GameObject* copy = Instantiate(*root);
    Alarm* copyAlarm = copy->GetComponent<Alarm>();
    Bell* copyBell = copy->transform().GetChild(0)->gameObject().GetComponent<Bell>();
    EXPECT_EQ(copyAlarm->rang.persistentListenerCount(), 2u);
    EXPECT_EQ(copyAlarm->rang.runtimeListenerCount(), 0u);
    copyAlarm->rang.Invoke(2);
    EXPECT_EQ(copyBell->heard, std::vector<int>{2});
    EXPECT_TRUE(insideBell->heard.empty()) << "the template's own bell is not the copy's";
    EXPECT_EQ(outsideBell->heard, std::vector<int>{20});
    EXPECT_EQ(runtimeCalls, 0);

    copyAlarm->rang.RemoveAllListeners();
    EXPECT_EQ(copyAlarm->rang.persistentListenerCount(), 2u) << "wiring is not a runtime listener";
    // Removes the target while the wiring to it remains, so the next call meets an entry whose
    // bell no longer exists.
    Destroy(&copy->transform().GetChild(0)->gameObject());
    world.Step(1.0f / 60);
    copyAlarm->rang.Invoke(5);  // the destroyed bell is skipped
    EXPECT_EQ(outsideBell->heard, (std::vector<int>{20, 50}));
}

// What a listener does while the event is being raised.
struct ReentryCase {
    const char* name;
    // The struct keyword declares Reentry ahead of its definition below. Each act is a lambda
    // without captures, as only those convert to a function pointer.
    void (*act)(struct Reentry&);
    std::vector<std::string> firstCall;
    std::vector<std::string> secondCall;
};

// Three listeners in a row, of which the middle one carries out the case's action. One neighbour
// has then already been called and the other is still to come, so an effect on either side shows
// in the list of calls.
struct Reentry {
    // Held by pointer so that an action can destroy the event in the middle of a call.
    std::unique_ptr<Event<>> event = std::make_unique<Event<>>();
    std::vector<std::string> calls;
    Connection a, b, c, added;
    void (*act)(Reentry&) = nullptr;
    bool acted = false;
    // The listeners capture this, so the object must stay where it is once built.
    void Build() {
        a = event->AddListener([this] { calls.push_back("a"); });
        b = event->AddListener([this] {
            calls.push_back("b");
            if (!acted) {
                // Set before the action runs: the case that raises the event again re-enters this
                // listener and would otherwise recurse without end.
                acted = true;
                act(*this);
            }
        });
        c = event->AddListener([this] { calls.push_back("c"); });
    }
};

TEST(Event, ListenersMayChangeTheListenersOrDestroyTheEventWhileItIsRaised) {
    // In the nested case the outer call runs a and b, the inner one a, b and c, and then the outer
    // one finishes with c, which gives a b a b c c. Removing all listeners stops the running call
    // after b, whereas destroying the event lets it go on to c.
    const std::vector<ReentryCase> cases = {
        {"adds one: called from the next call on",
         [](Reentry& r) { r.added = r.event->AddListener([&r] { r.calls.push_back("new"); }); },
         {"a", "b", "c"},
         {"a", "b", "c", "new"}},
        {"removes itself", [](Reentry& r) { r.b.Disconnect(); }, {"a", "b", "c"}, {"a", "c"}},
        {"removes a later one: it is not called",
         [](Reentry& r) { r.c.Disconnect(); },
         {"a", "b"},
         {"a", "b"}},
        {"removes an earlier one", [](Reentry& r) { r.a.Disconnect(); }, {"a", "b", "c"}, {"b", "c"}},
        {"removes all", [](Reentry& r) { r.event->RemoveAllListeners(); }, {"a", "b"}, {}},
        {"raises the event again",
         [](Reentry& r) { r.event->Invoke(); },
         {"a", "b", "a", "b", "c", "c"},
         {"a", "b", "c"}},
        {"adds one and removes it",
         [](Reentry& r) {
             r.added = r.event->AddListener([&r] { r.calls.push_back("new"); });
             r.added.Disconnect();
         },
         {"a", "b", "c"},
         {"a", "b", "c"}},
        {"destroys the event's owner", [](Reentry& r) { r.event.reset(); }, {"a", "b", "c"}, {}},
    };
    for (const ReentryCase& test : cases) {
        Reentry r;
        r.act = test.act;
        r.Build();
        // Raised through a plain pointer, because the action may reset the owner while Invoke is
        // still running.
        Event<>* event = r.event.get();
        event->Invoke();
        EXPECT_EQ(r.calls, test.firstCall) << test.name;
        r.calls.clear();
        // The case that destroys the event leaves a null owner; the second list then stays empty,
        // as expected.
        if (r.event) r.event->Invoke();
        EXPECT_EQ(r.calls, test.secondCall) << test.name;
    }
}

TEST(Event, RaisingWithoutAChangeOfListenersAllocatesNothing) {
    World world;
    Bell* bell = GameObject::Create("Bell")->AddComponent<Bell>();
    Event<int> event;
    Event<int> empty;
    int sum = 0;
    // Captures too big for std::function's own storage: still nothing allocated per call.
    std::string big(64, 'x');
    Connection small = event.AddListener([&](int v) { sum += v; });
    Connection large = event.AddListener([&, big](int v) { sum += static_cast<int>(big.size()) + v; });
    event.AddPersistentListener(bell, &Bell::Ring);
    // Room for all the calls to come, since growth of this vector would be counted as an
    // allocation of the event.
    bell->heard.reserve(200);
    // Done before the counter is read, so that one-time set-up is not counted. This call and the
    // hundred below make the 101 entries expected.
    event.Invoke(1);  // warm
    const uint64_t before = allocations.load();
    for (int i = 0; i < 100; ++i) {
        event.Invoke(i);
        empty.Invoke(i);
    }
    EXPECT_EQ(allocations.load() - before, 0u);
    EXPECT_EQ(bell->heard.size(), 101u);
    EXPECT_GT(sum, 0);

    // A change made during a call is settled after it; the calls after that allocate nothing again.
    Connection added;
    // Subscribes another listener on the first call only; afterwards the connection is live and
    // the check skips it.
    Connection once = event.AddListener([&](int) {
        if (!added.connected()) added = event.AddListener([&](int v) { sum -= v; });
    });
    event.Invoke(0);
    // The first call adds the listener, and this one runs with the changed list. Only then is the
    // counter read. The bell has 104 entries at the end, still within its reserve.
    event.Invoke(0);
    const uint64_t settled = allocations.load();
    event.Invoke(1);
    EXPECT_EQ(allocations.load() - settled, 0u);
}

}  // namespace
}  // namespace engine
