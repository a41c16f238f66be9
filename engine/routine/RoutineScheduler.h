#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/RoutineId.h"
#include "engine/core/World.h"
#include "engine/routine/Routine.h"

namespace engine {

class Behaviour;

// Resumes the running routines once per frame, after tweens (FrameStage::Routines). Each routine belongs
// to a behaviour and is stopped with it: when its object is deactivated, when it is destroyed, and first of
// all when the world closes.
class RoutineScheduler final : public WorldSystem {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler() override;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    static std::vector<FrameStage> Stages() { return {FrameStage::Routines}; }
    // The scheduler of the current world (made on first use).
    static RoutineScheduler& get();

    void Run(FrameStage stage, float deltaSeconds) override { ResumeDue(); }
    void OnBehaviourStopped(Behaviour& behaviour) override { StopAll(behaviour); }
    void OnWorldClosing() override { StopEverything(); }

    // Runs the routine to its first wait; keeps it if it has not finished.
    RoutineId Start(Behaviour& owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Behaviour& owner);
    void StopEverything();
    void ResumeDue();
    size_t runningCount() const;

private:
    struct Entry {
        Routine::Handle root;
        ObjectHandle owner;
        uint64_t id;
        bool stopped;
    };
    void Retire(Entry& entry);
    void Compact();
    static void DestroyChain(Routine::Handle root);

    std::vector<Entry> entries_;
    uint64_t nextId_ = 1;
    int passDepth_ = 0;
    int executing_ = 0;  // routines on the call stack right now
    bool hasGaps_ = false;
};

}  // namespace engine
