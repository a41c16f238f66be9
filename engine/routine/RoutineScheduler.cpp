/*
 * Keeps one entry per started routine and, once per frame, resumes those whose innermost wait is
 * over. A frame that may be on the call stack must not be destroyed, so stopping while any routine
 * executes only marks the entry. Compact later destroys marked frames and erases empty entries,
 * once no routine executes and no pass is iterating.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"

namespace engine {
namespace {
constexpr double kTimeTolerance = 1e-6;  // seconds; absorbs the rounding of summed frame times

bool IsDue(const Routine::promise_type& p, const World::Clock& clock) {
    // A wait begun in frame 10 is due in frame 11 at the earliest, even WaitForSeconds(0).
    if (p.wait != Routine::WaitKind::None && clock.frameCount <= p.waitFrame) return false;
    switch (p.wait) {
        case Routine::WaitKind::None:
        case Routine::WaitKind::NextFrame:
            return true;
        case Routine::WaitKind::Seconds:
            return clock.time + kTimeTolerance >= p.waitUntil;
        case Routine::WaitKind::Realtime:
            return clock.realtime + kTimeTolerance >= p.waitUntil;
        case Routine::WaitKind::Until:
            return !p.predicate || p.predicate();
        case Routine::WaitKind::Child:
            // This wait is ended by ResumeChain when the child finishes, not by polling.
            return false;
    }
    return false;
}

// Resumes `leaf`, then every awaiting parent whose child has just finished.
void ResumeChain(Routine::Handle leaf) {
    leaf.promise().wait = Routine::WaitKind::None;
    leaf.promise().predicate = nullptr;
    leaf.resume();
    while (leaf.done() && leaf.promise().parent) {
        // Read before resuming: the parent's frame holds the child routine and may destroy it as
        // it runs on, so the old leaf is not touched afterwards.
        Routine::Handle parent = leaf.promise().parent;
        parent.promise().child = {};
        parent.promise().wait = Routine::WaitKind::None;
        parent.resume();
        leaf = parent;
    }
}
}  // namespace

RoutineScheduler& RoutineScheduler::get() { return World::Current().GetSystem<RoutineScheduler>(); }

RoutineScheduler::~RoutineScheduler() {
    for (Entry& entry : entries_)
        if (entry.root) entry.root.destroy();
}

void RoutineScheduler::DestroyChain(Routine::Handle root) {
    // Destroying the root frame destroys the awaited child routines it holds.
    if (root) root.destroy();
}

RoutineId RoutineScheduler::Start(Behaviour& owner, Routine routine) {
    // Also true for an empty Routine, which has no frame to run.
    if (routine.done()) return {};
    uint64_t id = nextId_++;
    Routine::Handle root = routine.Release();
    entries_.push_back({root, owner.handle(), id, false});
    // An index, because the routine may start others during its first run and the vector may
    // reallocate.
    size_t index = entries_.size() - 1;
    ++executing_;
    root.resume();
    --executing_;
    Entry& entry = entries_[index];
    if (entry.root && (entry.root.done() || entry.stopped)) Retire(entry);
    bool running = entry.root && !entry.stopped;
    if (!executing_ && passDepth_ == 0) Compact();
    // The id is 0 if the routine finished or was stopped during its first run.
    return {running ? id : 0};
}

void RoutineScheduler::Retire(Entry& entry) {
    if (executing_ > 0) {
        entry.stopped = true;  // its frame may be on the call stack: destroy it once nothing runs
        hasGaps_ = true;
        return;
    }
    DestroyChain(entry.root);
    entry.root = {};
    hasGaps_ = true;
}

void RoutineScheduler::Stop(RoutineId id) {
    for (Entry& entry : entries_)
        if (entry.id == id.value && entry.root) Retire(entry);
}

void RoutineScheduler::StopAll(const Behaviour& owner) {
    for (Entry& entry : entries_)
        if (entry.owner == owner.handle() && entry.root) Retire(entry);
}

void RoutineScheduler::StopEverything() {
    for (Entry& entry : entries_)
        if (entry.root) Retire(entry);
}

void RoutineScheduler::ResumeDue() {
    const World::Clock& clock = World::Current().clock();
    ++passDepth_;
    // The count is fixed up front, so routines started during this pass are first considered in
    // the next one. Indices stay valid because nothing is erased while passDepth_ is above 0.
    for (size_t i = 0, n = entries_.size(); i < n; ++i) {
        if (!entries_[i].root || entries_[i].stopped) continue;
        if (!detail::ResolveHandle(entries_[i].owner)) {
            Retire(entries_[i]);
            continue;
        }
        // Only the innermost child holds a wait that can be polled; its ancestors are in
        // WaitKind::Child.
        Routine::Handle leaf = entries_[i].root;
        while (leaf.promise().child) leaf = leaf.promise().child;
        if (!IsDue(leaf.promise(), clock)) continue;
        ++executing_;
        ResumeChain(leaf);
        --executing_;
        Entry& entry = entries_[i];  // the vector may have grown meanwhile
        // A routine stopped during its own run was only marked; with nothing else executing,
        // Retire destroys it now.
        if (entry.root && (entry.root.done() || entry.stopped)) Retire(entry);
    }
    --passDepth_;
    if (passDepth_ == 0) Compact();
}

void RoutineScheduler::Compact() {
    // Start and ResumeDue try again later, so gaps left now are not lost.
    if (!hasGaps_ || executing_ > 0) return;
    for (Entry& entry : entries_) {
        if (entry.root && entry.stopped) {
            DestroyChain(entry.root);
            entry.root = {};
        }
    }
    std::erase_if(entries_, [](const Entry& e) { return !e.root; });
    hasGaps_ = false;
}

size_t RoutineScheduler::runningCount() const {
    return std::count_if(entries_.begin(), entries_.end(),
                         [](const Entry& e) { return e.root && !e.stopped; });
}

}  // namespace engine
