#pragma once
#include <cstdint>
#include <functional>

#include "engine/routine/Coroutine.h"

namespace engine {

// A resumable routine: a C++20 coroutine returning Routine, started with Behaviour::StartCoroutine.
// Inside it:
//   co_await WaitForSeconds(s);          // game time; never resumes while the time scale is 0
//   co_await WaitForSecondsRealtime(s);  // real time
//   co_await NextFrame();
//   co_await WaitUntil([&] { return ready; });
//   co_await OtherRoutine();             // runs it to completion first
// A wait resumes at the earliest on the next frame, after Update.
class Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    enum class WaitKind : uint8_t { None, NextFrame, Seconds, Realtime, Until, Child };
    struct promise_type {
        WaitKind wait = WaitKind::None;
        int64_t waitFrame = 0;  // frame in which the wait began
        double waitUntil = 0;
        std::function<bool()> predicate;
        Handle child;   // the nested routine being awaited
        Handle parent;  // the routine awaiting this one

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;

    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

    // Awaiting a routine starts it at once and resumes the caller when it has finished.
    bool await_ready() const noexcept { return done(); }
    bool await_suspend(Handle caller);
    void await_resume() const noexcept {}

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// The constructors let `WaitForSeconds(s)` build with compilers that lack C++20's parenthesised
// aggregate initialisation (clang before 16).
struct WaitForSeconds {
    explicit WaitForSeconds(float seconds) : seconds(seconds) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle caller) const;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float seconds) : seconds(seconds) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle caller) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle caller) const;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    explicit WaitUntil(std::function<bool()> predicate) : predicate(std::move(predicate)) {}
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle caller);
    void await_resume() const noexcept {}
};

}  // namespace engine
