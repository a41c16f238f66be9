#pragma once
#include <cstdint>
#include <memory>

namespace engine {

namespace detail {
// What a connection needs of an event's listener list (see Event.h).
class ListenerList {
public:
    virtual ~ListenerList() = default;
    virtual void Remove(uint32_t id) = 0;
    virtual bool Contains(uint32_t id) const = 0;
};
}  // namespace detail

// A runtime listener's subscription to an Event: destroying it (or Disconnect) removes the listener, so a
// component that keeps it as a member stops listening when it dies. It may outlive the event. A copy is
// empty, as a copied component has not subscribed to anything; a move hands the subscription over.
class [[nodiscard]] Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::ListenerList> list, uint32_t id) : list_(std::move(list)), id_(id) {}
    ~Connection() { Disconnect(); }
    Connection(const Connection&) noexcept {}
    Connection& operator=(const Connection& other) {
        if (this != &other) Disconnect();
        return *this;
    }
    Connection(Connection&& other) noexcept : list_(std::move(other.list_)), id_(other.id_) { other.id_ = 0; }
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            list_ = std::move(other.list_);
            id_ = other.id_;
            other.id_ = 0;
        }
        return *this;
    }

    void Disconnect() {
        if (auto list = list_.lock()) list->Remove(id_);
        list_.reset();
        id_ = 0;
    }
    // False once disconnected, the event is gone, or its RemoveAllListeners removed the listener.
    bool connected() const {
        auto list = list_.lock();
        return list && list->Contains(id_);
    }

private:
    std::weak_ptr<detail::ListenerList> list_;
    uint32_t id_ = 0;
};

}  // namespace engine
