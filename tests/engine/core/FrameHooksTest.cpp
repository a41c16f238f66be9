// Which behaviours a frame visits, and in which order the systems of a stage run.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {
using Lines = std::vector<std::string>;

Lines* journal = nullptr;
void Write(const std::string& line) {
    if (journal) journal->push_back(line);
}

class Idle : public Behaviour {
public:
    ENGINE_COMPONENT(Idle)
    void Start() override { Write("Idle.Start"); }
};

class LateOnly : public Behaviour {
public:
    ENGINE_COMPONENT(LateOnly)
    void Start() override { Write("Late.Start"); }
    void LateUpdate() override { Write("Late.LateUpdate"); }
};

class PrivateUpdate : public Behaviour {
public:
    ENGINE_COMPONENT(PrivateUpdate)

private:
    void Update() override { Write("Private.Update"); }
};

class FixedBase : public Behaviour {
public:
    ENGINE_COMPONENT(FixedBase)
    void FixedUpdate() override { Write("Fixed.FixedUpdate"); }
};

// Gets its FixedUpdate from the base class.
class FixedChild : public FixedBase {
public:
    ENGINE_COMPONENT(FixedChild)
};

class Overloaded : public Behaviour {
public:
    ENGINE_COMPONENT(Overloaded)
    void Update() override { Update(1.0f); }
    void Update(float) { Write("Overloaded.Update"); }
};

// Hears the application pause and has no per-frame work.
class PauseOnly : public Behaviour {
public:
    ENGINE_COMPONENT(PauseOnly)
    void OnApplicationPause(bool paused) override { Write(paused ? "Pause.true" : "Pause.false"); }
};

// Adds a hook without its own ENGINE_COMPONENT line, so what the base read does not describe it.
class HiddenLate : public Idle {
public:
    void LateUpdate() override { Write("Hidden.LateUpdate"); }
};

struct HooksCase {
    const char* type;
    detail::FrameHooks hooks;
    bool fixedUpdate, update, lateUpdate, applicationPause = false;
};

TEST(FrameHooks, ReadFromWhatEachTypeOverrides) {
    const HooksCase cases[] = {
        {"Idle", Idle().frameHooks(), false, false, false},
        {"LateOnly", LateOnly().frameHooks(), false, false, true},
        {"PrivateUpdate", PrivateUpdate().frameHooks(), false, true, false},
        {"FixedBase", FixedBase().frameHooks(), true, false, false},
        {"FixedChild", FixedChild().frameHooks(), true, false, false},
        {"Overloaded", Overloaded().frameHooks(), false, true, false},
        {"PauseOnly", PauseOnly().frameHooks(), false, false, false, true},
    };
    for (const HooksCase& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(c.hooks.fixedUpdate, c.fixedUpdate);
        EXPECT_EQ(c.hooks.update, c.update);
        EXPECT_EQ(c.hooks.lateUpdate, c.lateUpdate);
        EXPECT_EQ(c.hooks.applicationPause, c.applicationPause);
    }
    EXPECT_TRUE(*FixedChild().frameHooks().type == typeid(FixedChild));
}

class FrameVisits : public ::testing::Test {
protected:
    FrameVisits() { journal = &lines; }
    ~FrameVisits() override { journal = nullptr; }
    template <class T>
    T* Add(const char* name) {
        return GameObject::Create(name)->AddComponent<T>();
    }
    Lines lines;
    World world;
};

TEST_F(FrameVisits, EachBehaviourGetsTheHooksItHasAndStartsFirst) {
    Add<Idle>("idle");
    Add<FixedChild>("fixed");
    Add<LateOnly>("late");
    Add<PrivateUpdate>("private");
    Add<Overloaded>("overloaded");
    Add<HiddenLate>("hidden");
    world.Step(0.02f);  // one fixed step
    EXPECT_EQ(lines, (Lines{"Idle.Start", "Late.Start", "Idle.Start", "Fixed.FixedUpdate", "Private.Update",
                            "Overloaded.Update", "Late.LateUpdate", "Hidden.LateUpdate"}));
}

TEST_F(FrameVisits, DisabledAndReEnabledBehaviourJoinsTheEndOfItsStage) {
    LateOnly* first = Add<LateOnly>("first");
    Add<HiddenLate>("second");
    world.Step(0.02f);
    lines.clear();
    first->SetEnabled(false);
    world.Step(0.02f);
    EXPECT_EQ(lines, (Lines{"Hidden.LateUpdate"}));
    lines.clear();
    first->SetEnabled(true);
    world.Step(0.02f);
    EXPECT_EQ(lines, (Lines{"Hidden.LateUpdate", "Late.LateUpdate"})) << "Start is not repeated";
}

// A system that writes its name when it runs, at the Input stage with the order its type gives.
template <int Order, char Name>
class Stamp : public WorldSystem {
public:
    static std::vector<StageSlot> Stages() { return {{FrameStage::Input, Order}}; }
    void Run(FrameStage, float) override {
        Write(std::string(1, Name));
        if (onRun) onRun();
    }
    std::function<void()> onRun;
};

TEST_F(FrameVisits, SystemsOfAStageRunByOrderThenByWhenTheyWereMade) {
    world.GetSystem<Stamp<5, 'c'>>();
    world.GetSystem<Stamp<0, 'b'>>();
    world.GetSystem<Stamp<-5, 'a'>>();
    world.GetSystem<Stamp<0, 'B'>>();  // same order as 'b', made later
    world.Step(0.02f);
    EXPECT_EQ(lines, (Lines{"a", "b", "B", "c"}));
}

TEST_F(FrameVisits, SystemMadeWhileItsStageRunsJoinsByItsOrder) {
    auto& middle = world.GetSystem<Stamp<0, 'm'>>();
    middle.onRun = [&] {
        world.GetSystem<Stamp<-1, 'e'>>();  // belongs before the running one: from the next frame
        world.GetSystem<Stamp<1, 'l'>>();   // belongs after it: runs in this very pass
    };
    world.Step(0.02f);
    world.Step(0.02f);
    EXPECT_EQ(lines, (Lines{"m", "l", "e", "m", "l"}));
}

}  // namespace
}  // namespace engine
