#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

// A list of callbacks a widget raises (a button's click, a scroll's value change).
//
// Two kinds of listeners: a plain function (added at run time, not copied by Instantiate), and a method of
// an engine object (a template's wiring: copied by Instantiate and retargeted to the copy of its object
// when that object is inside the copied hierarchy). A listener whose object is gone is skipped.
template <class... Args>
class UiEvent {
public:
    using Id = int;

    UiEvent() = default;
    UiEvent(const UiEvent& other) : nextId_(other.nextId_) {
        for (const Listener& l : other.listeners_)
            if (l.persistent) listeners_.push_back(l);
    }
    UiEvent& operator=(const UiEvent& other) {
        if (this != &other) {
            UiEvent copy(other);
            listeners_ = std::move(copy.listeners_);
            nextId_ = copy.nextId_;
        }
        return *this;
    }

    Id AddListener(std::function<void(Args...)> call) {
        Listener l;
        l.id = nextId_++;
        l.plain = std::move(call);
        listeners_.push_back(std::move(l));
        return listeners_.back().id;
    }
    template <class T>
    Id AddListener(T* target, void (T::*method)(Args...)) {
        Listener l;
        l.id = nextId_++;
        l.persistent = true;
        l.target = Ref<Object>(target);
        l.bound = [method](Object& o, Args... args) { (static_cast<T&>(o).*method)(args...); };
        listeners_.push_back(std::move(l));
        return listeners_.back().id;
    }
    void RemoveListener(Id id) {
        std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
    }
    // Removes the run-time listeners; object-bound wiring stays (as in the reference engine).
    void RemoveAllListeners() {
        std::erase_if(listeners_, [](const Listener& l) { return !l.persistent; });
    }
    void RemoveAll() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        // A listener may add or remove listeners; it runs over a snapshot.
        std::vector<Listener> snapshot = listeners_;
        for (const Listener& l : snapshot) {
            if (l.persistent) {
                if (Object* o = l.target.get()) l.bound(*o, args...);
            } else if (l.plain) {
                l.plain(args...);
            }
        }
    }

private:
    struct Listener {
        Id id = 0;
        bool persistent = false;
        std::function<void(Args...)> plain;
        Ref<Object> target;
        std::function<void(Object&, Args...)> bound;
    };
    std::vector<Listener> listeners_;
    Id nextId_ = 1;
};

}  // namespace engine
