#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

// An event that templates bind to components ("on hit, end the level"). A bound listener names its
// target through a Ref, so a copy made by Instantiate calls the copy of a target inside the copied
// hierarchy, and a destroyed target is skipped. Runtime listeners are plain callables.
template <class... Args>
class Event {
public:
    Event() = default;
    // Copies keep the bound listeners only: runtime listeners belong to the original's subscribers.
    Event(const Event& other) : bound_(other.bound_) {}
    Event& operator=(const Event& other) {
        bound_ = other.bound_;
        runtime_.clear();
        return *this;
    }

    template <class T>
    void AddPersistentListener(T* target, std::function<void(T&, Args...)> call) {
        bound_.push_back({Ref<Object>(target),
                          [call](Object& object, Args... args) { call(static_cast<T&>(object), args...); }});
    }
    void AddListener(std::function<void(Args...)> call) { runtime_.push_back(std::move(call)); }
    void RemoveAllListeners() { runtime_.clear(); }
    size_t persistentListenerCount() const { return bound_.size(); }

    void Invoke(Args... args) const {
        // Copies, so listeners may add or remove listeners while being called.
        const auto bound = bound_;
        for (const Bound& listener : bound)
            if (Object* target = listener.target.get()) listener.call(*target, args...);
        const auto runtime = runtime_;
        for (const auto& call : runtime) call(args...);
    }

private:
    struct Bound {
        Ref<Object> target;
        std::function<void(Object&, Args...)> call;
    };
    std::vector<Bound> bound_;
    std::vector<std::function<void(Args...)>> runtime_;
};

}  // namespace engine
