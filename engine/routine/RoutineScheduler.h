#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {

class Behaviour;

// Names a started routine so it can be stopped; stale names are ignored.
struct RoutineId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
};

// Resumes the running routines once per frame, after Update. Each routine belongs to a behaviour and is
// stopped with it.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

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
