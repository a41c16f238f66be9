#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Behaviour;
class Component;
class GameObject;
class Object;
class Scene;
class SceneManager;
class RoutineScheduler;

// Moments of a frame at which engine systems (physics, tweens, navigation, animation, rendering) run.
enum class FrameStage {
    Input,       // before anything else: turn queued input into this frame's state
    Physics,     // once per fixed step, after FixedUpdate: step the simulation and deliver contacts
    Tweens,      // after Update, before routines
    Navigation,  // after tweens
    Animation,   // after LateUpdate
    FrameEnd,    // after the end of the frame (destroys and scene loads done): persist what it changed
    Render,      // after the frame end
};

// An engine service that lives as long as its world and is called at the stages it asked for.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void Run(FrameStage stage, float deltaSeconds) = 0;
    // Called when a scene is about to be unloaded, after its objects were told (OnDisable/OnDestroy).
    virtual void OnSceneUnloading(Scene& scene) {}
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
// LateUpdate → animation → end of frame (due destroys, scene loads) → frame-end systems → render.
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
    RoutineScheduler& routines() { return *routines_; }
    Scene& templates() { return *templates_; }  // not live: holds templates for Instantiate
    int screenWidth() const { return options_.screenWidth; }
    int screenHeight() const { return options_.screenHeight; }
    void SetScreenSize(int width, int height);
    // The platform reports that the application was paused (background, focus lost) or resumed; a change
    // reaches every started, active and enabled behaviour's OnApplicationPause at once.
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return applicationPaused_; }
    const WorldOptions& options() const { return options_; }

    // Systems are made on first use and registered for the stages they return from `Stages()`.
    template <class T>
    T& GetSystem() {
        const size_t id = SystemId<T>();
        if (id >= systems_.size()) systems_.resize(id + 1);
        if (!systems_[id]) {
            auto system = std::make_unique<T>();
            T* raw = system.get();
            AddSystem(id, std::move(system), T::Stages());
            return *raw;
        }
        return static_cast<T&>(*systems_[id]);
    }
    template <class T>
    T* FindSystem() {
        const size_t id = SystemId<T>();
        return id < systems_.size() ? static_cast<T*>(systems_[id].get()) : nullptr;
    }

    // Internal to the engine: lifecycle bookkeeping.
    void ActivateTree(GameObject& root);
    void DeactivateTree(GameObject& root);
    void DeliverEnable(Component& component);
    void DeliverDisable(Component& component);
    void RequestDestroy(Object& object, float delaySeconds);
    void UnloadScene(Scene& scene);
    void NotifySceneUnloading(Scene& scene);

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
    static size_t NextSystemId();
    template <class T>
    static size_t SystemId() {
        static const size_t id = NextSystemId();
        return id;
    }
    void AddSystem(size_t id, std::unique_ptr<WorldSystem> system, const std::vector<FrameStage>& stages);
    void RunStage(FrameStage stage, float deltaSeconds);
    void RunPendingStarts();
    template <class Call>
    void ForEachBehaviour(Call call);
    void CompactBehaviours();
    void EndOfFrame();
    void DestroyNow(Object& object);

    WorldOptions options_;
    Clock clock_;
    double wallClockStart_ = 0;
    std::unique_ptr<Scene> templates_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::vector<std::unique_ptr<WorldSystem>> systems_;
    std::vector<std::pair<FrameStage, WorldSystem*>> stageSystems_;
    std::vector<Behaviour*> behaviours_;  // active and enabled; null where one left during a pass
    bool behavioursHaveGaps_ = false;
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
