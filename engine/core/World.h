#pragma once
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

class Behaviour;
class Component;
class GameObject;
class Object;
class Scene;
class SceneManager;
namespace detail {
struct Cloner;
}

// Moments of a frame at which engine systems (physics, tweens, navigation, animation, rendering) run.
enum class FrameStage {
    Input,       // before anything else: turn queued input into this frame's state
    Physics,     // once per fixed step, after FixedUpdate: step the simulation and deliver contacts
    Tweens,      // after Update
    Routines,    // after tweens, so a routine that waits as long as a tween sees its final value
    Navigation,  // after routines
    Animation,   // after LateUpdate
    FrameEnd,    // after the end of the frame (destroys and scene loads done): persist what it changed
    Render,      // after the frame end
};
inline constexpr int kFrameStageCount = static_cast<int>(FrameStage::Render) + 1;

// Where a system runs: its stage, and its place in the stage. Lower orders run first; systems of equal
// order run in the order they were made. Give an order wherever one system must see another's work.
struct StageSlot {
    StageSlot(FrameStage stage, int order = 0) : stage(stage), order(order) {}
    FrameStage stage;
    int order;
};

// An engine service that lives as long as its world and is called at the stages it asked for.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void Run(FrameStage stage, float deltaSeconds) = 0;
    // Called when a scene is about to be unloaded, after its objects were told (OnDisable/OnDestroy).
    virtual void OnSceneUnloading(Scene& scene) {}
    // The behaviour's object was deactivated or the behaviour is being destroyed: what the system runs on
    // its behalf stops. Only systems that override this are called.
    virtual void OnBehaviourStopped(Behaviour& behaviour) {}
    // The world is closing; called before any object is told that it goes.
    virtual void OnWorldClosing() {}
};

struct WorldOptions {
    // Real time from the wall clock (a window) or counted from the frame times (headless, reproducible).
    bool wallClock = false;
    int screenWidth = 1080;  // pixels of the (virtual) screen
    int screenHeight = 1920;
};

// The running engine: scenes, the clock, the frame loop and its systems. One world is current at a time;
// the engine's static accessors (Time, SceneManager::get, ...) read the current world.
//
// Frame order of Step: input → pending Start → fixed steps (FixedUpdate, physics and contacts, as many
// 0.02 s steps as scaled time has accrued) → pending Start → Update → tweens → routines → navigation →
// LateUpdate → animation → end of frame (due destroys, scene loads) → frame-end systems → render. The
// engine's services (input, physics, tweens, routines, ...) are systems run at their stages; the core
// knows none of them.
class World {
public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();

    void Step(float frameSeconds);
    // Steps frames of `frameSeconds` until `seconds` of frame time have passed.
    void Advance(float seconds, float frameSeconds = 1.0f / 60.0f);

    SceneManager& scenes() { return *scenes_; }
    Scene& templates() { return *templates_; }  // not live: holds templates for Instantiate
    int screenWidth() const { return options_.screenWidth; }
    int screenHeight() const { return options_.screenHeight; }
    void SetScreenSize(int width, int height);
    // The platform reports that the application was paused (background, focus lost) or resumed; a change
    // reaches every started, active and enabled behaviour's OnApplicationPause at once.
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return applicationPaused_; }
    const WorldOptions& options() const { return options_; }

    // Systems are made on first use and registered for the stages (FrameStage or StageSlot) they return
    // from `Stages()`.
    template <class T>
    T& GetSystem() {
        const size_t id = SystemId<T>();
        if (id >= systems_.size()) systems_.resize(id + 1);
        if (!systems_[id]) {
            auto system = std::make_unique<T>();
            T* raw = system.get();
            const auto stages = T::Stages();
            AddSystem(id, std::move(system), std::vector<StageSlot>(stages.begin(), stages.end()));
            if constexpr (!std::is_same_v<decltype(&T::OnBehaviourStopped),
                                          void (WorldSystem::*)(Behaviour&)>)
                behaviourWatchers_.push_back(raw);
            return *raw;
        }
        return static_cast<T&>(*systems_[id]);
    }
    template <class T>
    T* FindSystem() {
        const size_t id = SystemId<T>();
        return id < systems_.size() ? static_cast<T*>(systems_[id].get()) : nullptr;
    }

    struct Clock {
        float timeScale = 1.0f;
        float deltaTime = 0.0f;
        float unscaledDeltaTime = 0.0f;
        float fixedDeltaTime = 0.02f;
        float maximumDeltaTime = 1.0f / 3.0f;
        double time = 0.0;
        double unscaledTime = 0.0;
        double fixedTime = 0.0;
        double realtime = 0.0;
        double fixedAccumulator = 0.0;
        int64_t frameCount = 0;
        bool inFixedStep = false;
    };
    Clock& clock() { return clock_; }
    double RealtimeNow() const;

private:
    // The lifecycle bookkeeping is reached only through objects, components, scene loads and Instantiate.
    friend class Component;
    friend class GameObject;
    friend class SceneManager;
    friend struct detail::Cloner;
    friend void Destroy(Object* object, float delaySeconds);
    void ActivateTree(GameObject& root);
    void DeactivateTree(GameObject& root);
    void DeliverEnable(Component& component);
    void DeliverDisable(Component& component);
    void StopBehaviourWork(Behaviour& behaviour);
    void RequestDestroy(Object& object, float delaySeconds);
    void UnloadScene(Scene& scene);

    static size_t NextSystemId();
    template <class T>
    static size_t SystemId() {
        static const size_t id = NextSystemId();
        return id;
    }
    void AddSystem(size_t id, std::unique_ptr<WorldSystem> system, const std::vector<StageSlot>& stages);
    void RunStage(FrameStage stage, float deltaSeconds);
    void RunPendingStarts();
    // The behaviours that are active, enabled and have the hook, in the order they were enabled; null
    // where one left during a pass.
    struct HookList {
        std::vector<Behaviour*> members;
        bool hasGaps = false;
    };
    enum Hook { kFixedUpdate, kUpdate, kLateUpdate, kApplicationPause, kHookCount };
    template <class Call>
    void ForEachBehaviour(Hook hook, Call call);
    void CompactBehaviours(Hook hook);
    void EndOfFrame();
    void DestroyNow(Object& object);

    WorldOptions options_;
    Clock clock_;
    double wallClockStart_ = 0;
    std::unique_ptr<Scene> templates_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<std::unique_ptr<WorldSystem>> systems_;
    std::vector<WorldSystem*> behaviourWatchers_;  // systems that override OnBehaviourStopped
    struct StageSystems {
        std::vector<std::pair<int, WorldSystem*>> members;  // by order, then by when they were made
        size_t running = SIZE_MAX;                          // index of the member running now
    };
    StageSystems stageSystems_[kFrameStageCount];
    HookList hookLists_[kHookCount];
    int behaviourPassDepth_ = 0;
    std::vector<Behaviour*> pendingStarts_;
    struct PendingDestroy {
        uint32_t index;
        uint32_t generation;
        double dueTime;
    };
    std::vector<PendingDestroy> pendingDestroys_;
    World* previous_ = nullptr;
    bool applicationPaused_ = false;
};

}  // namespace engine
