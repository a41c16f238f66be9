/*
 * Implements the suspending side of routines. Each wait records its kind, its starting frame and,
 * where needed, an end time or predicate in the caller's promise, which the scheduler polls.
 * Awaiting another routine links the two promises instead, so the scheduler can find the innermost
 * wait and climb back up.
 */
#include "engine/routine/Routine.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

// The exception ends here: the routine then counts as done, and a parent awaiting it resumes as
// after a normal finish.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("Routine stopped by an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// Returns false when the child ran to its end without suspending; the caller then continues at
// once, so the links set beforehand are cleared.
bool Routine::await_suspend(Handle caller) {
    handle_.promise().parent = caller;
    caller.promise().wait = WaitKind::Child;
    caller.promise().child = handle_;
    handle_.resume();
    if (!handle_.done()) return true;
    caller.promise().child = {};
    caller.promise().wait = WaitKind::None;
    return false;
}

namespace {
void BeginWait(Routine::Handle caller, Routine::WaitKind kind, double until) {
    World::Clock& clock = World::Current().clock();
    auto& promise = caller.promise();
    promise.wait = kind;
    promise.waitFrame = clock.frameCount;
    promise.waitUntil = until;
}
}  // namespace

void WaitForSeconds::await_suspend(Routine::Handle caller) const {
    BeginWait(caller, Routine::WaitKind::Seconds, World::Current().clock().time + seconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle caller) const {
    BeginWait(caller, Routine::WaitKind::Realtime, World::Current().clock().realtime + seconds);
}

void NextFrame::await_suspend(Routine::Handle caller) const {
    BeginWait(caller, Routine::WaitKind::NextFrame, 0);
}

void WaitUntil::await_suspend(Routine::Handle caller) {
    BeginWait(caller, Routine::WaitKind::Until, 0);
    // Moved into the promise, where IsDue calls it on later frames.
    caller.promise().predicate = std::move(predicate);
}

}  // namespace engine
