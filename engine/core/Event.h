#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Connection.h"
#include "engine/core/Ref.h"

namespace engine {

// Something that happens to a component (a button's click, a target's hit), with two kinds of listener,
// called in the order they were added:
// - runtime listeners (AddListener): a callable; the returned Connection removes it when destroyed, so keep
//   it where the listener's owner keeps its state. Copies of the event do not have them.
// - persistent listeners (AddPersistentListener): a template's wiring, a method or callable on an engine
//   object. They stay for the event's life, a copy made by Instantiate keeps them, pointed at the copy of
//   their object when that object is inside the copied hierarchy, and one whose object is gone is skipped.
// Invoke may be re-entered, and its listeners may add or remove listeners (an added one is first called by
// the next Invoke; a removed one is not called again) or destroy the event's owner. Invoking allocates
// nothing unless the listeners changed during the call.
template <class... Args>
class Event {
public:
    Event() = default;
    Event(const Event& other) : list_(other.CopyPersistent()) {}
    Event& operator=(const Event& other) {
        if (this != &other) list_ = other.CopyPersistent();
        return *this;
    }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    [[nodiscard]] Connection AddListener(std::function<void(Args...)> call) {
        List& list = EnsureList();
        Listener listener;
        listener.id = list.nextId++;
        listener.plain = std::move(call);
        const uint32_t id = listener.id;
        list.Add(std::move(listener));
        return Connection(list_, id);
    }

    // `call` is a method of T (`&Target::OnHit`) or a callable taking T& first.
    template <class T, class Call>
    requires std::is_base_of_v<Object, T> && std::is_invocable_v<const Call&, T&, Args...>
    void AddPersistentListener(T* target, Call call) {
        List& list = EnsureList();
        Listener listener;
        listener.id = list.nextId++;
        listener.persistent = true;
        listener.target = Ref<Object>(target);
        listener.bound = [call = std::move(call)](Object& object, Args... args) {
            std::invoke(call, static_cast<T&>(object), args...);
        };
        list.Add(std::move(listener));
    }

    // Removes the runtime listeners; the persistent wiring stays.
    void RemoveAllListeners() {
        if (list_) list_->RemoveRuntime();
    }
    size_t persistentListenerCount() const { return list_ ? list_->Count(true) : 0; }
    size_t runtimeListenerCount() const { return list_ ? list_->Count(false) : 0; }

    void Invoke(Args... args) const {
        if (!list_) return;
        // Held here, not through `this`: a listener may destroy the event's owner.
        std::shared_ptr<List> list = list_;
        ++list->invoking;
        const size_t count = list->listeners.size();  // additions wait in `added` until the call is over
        for (size_t i = 0; i < count; ++i) {
            const Listener& listener = list->listeners[i];
            if (listener.removed) continue;
            if (!listener.persistent) {
                listener.plain(args...);
            } else if (Object* target = listener.target.get()) {
                listener.bound(*target, args...);
            }
        }
        if (--list->invoking == 0) list->Settle();
    }

private:
    struct Listener {
        uint32_t id = 0;
        bool persistent = false;
        bool removed = false;  // during a call; dropped when it is over
        std::function<void(Args...)> plain;
        Ref<Object> target;
        std::function<void(Object&, Args...)> bound;
    };

    // Shared with the connections (weakly) and with a running Invoke.
    struct List final : detail::ListenerList {
        std::vector<Listener> listeners;
        std::vector<Listener> added;  // while a call runs
        uint32_t nextId = 1;
        int invoking = 0;
        bool anyRemoved = false;

        void Add(Listener listener) { (invoking ? added : listeners).push_back(std::move(listener)); }
        template <class Match>
        void RemoveIf(Match match) {
            std::erase_if(added, match);
            if (invoking == 0) {
                std::erase_if(listeners, match);
                return;
            }
            for (Listener& listener : listeners)
                if (!listener.removed && match(listener)) listener.removed = anyRemoved = true;
        }
        void Remove(uint32_t id) override {
            RemoveIf([id](const Listener& l) { return l.id == id; });
        }
        void RemoveRuntime() {
            RemoveIf([](const Listener& l) { return !l.persistent; });
        }
        bool Contains(uint32_t id) const override {
            for (const auto* from : {&listeners, &added})
                for (const Listener& l : *from)
                    if (l.id == id && !l.removed) return true;
            return false;
        }
        size_t Count(bool persistent) const {
            size_t count = 0;
            for (const auto* from : {&listeners, &added})
                for (const Listener& l : *from) count += l.persistent == persistent && !l.removed;
            return count;
        }
        void Settle() {
            if (anyRemoved) std::erase_if(listeners, [](const Listener& l) { return l.removed; });
            anyRemoved = false;
            for (Listener& listener : added) listeners.push_back(std::move(listener));
            added.clear();
        }
    };

    List& EnsureList() {
        if (!list_) list_ = std::make_shared<List>();
        return *list_;
    }
    // The persistent listeners for a copy; their Refs are retargeted while Instantiate copies.
    std::shared_ptr<List> CopyPersistent() const {
        if (!list_ || list_->Count(true) == 0) return nullptr;
        auto copy = std::make_shared<List>();
        copy->nextId = list_->nextId;
        for (const auto* from : {&list_->listeners, &list_->added})
            for (const Listener& listener : *from)
                if (listener.persistent && !listener.removed) copy->listeners.push_back(listener);
        return copy;
    }

    std::shared_ptr<List> list_;
};

}  // namespace engine
