#include "engine/core/Object.h"

#include <cassert>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
    bool reserved = false;
};

// Process-wide table of live objects. The engine runs on one thread, so no locking.
class Registry {
public:
    Registry() { slots_.emplace_back(); }

    ObjectHandle Acquire(Object* object) {
        ObjectHandle handle = NewSlot();
        slots_[handle.index].object = object;
        return handle;
    }

    ObjectHandle Reserve() {
        ObjectHandle handle = NewSlot();
        slots_[handle.index].reserved = true;
        return handle;
    }

    void Fill(ObjectHandle handle, Object* object) {
        Slot& slot = slots_[handle.index];
        assert(slot.reserved && slot.generation == handle.generation);
        slot.object = object;
        slot.reserved = false;
    }

    void Release(ObjectHandle handle) {
        if (handle.index == 0 || handle.index >= slots_.size()) return;
        Slot& slot = slots_[handle.index];
        if (slot.generation != handle.generation) return;
        slot.object = nullptr;
        slot.reserved = false;
        ++slot.generation;
        free_.push_back(handle.index);
    }

    Object* Resolve(ObjectHandle handle) const {
        if (handle.index == 0 || handle.index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[handle.index];
        return slot.generation == handle.generation ? slot.object : nullptr;
    }

private:
    ObjectHandle NewSlot() {
        uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<uint32_t>(slots_.size());
            slots_.emplace_back();
        }
        return {index, slots_[index].generation};
    }

    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

// Never destroyed: objects held by other statics (a world kept for a whole process) are released at exit
// in an order no one controls, and each must still find the registry.
Registry& TheRegistry() {
    static Registry& registry = *new Registry;
    return registry;
}

// original handle index -> handle reserved for its copy; non-null only inside Instantiate.
struct CloneMap {
    std::unordered_map<uint32_t, std::pair<ObjectHandle, ObjectHandle>> copies;
    std::vector<ObjectHandle> reserved;
};
CloneMap* activeCloneMap = nullptr;

}  // namespace

Object::Object(std::string name) : name(std::move(name)), handle_(TheRegistry().Acquire(this)) {}

Object::Object(const Object& other) : name(other.name) {
    ObjectHandle copy = detail::RemapHandleForClone(other.handle_);
    if (copy != other.handle_ && TheRegistry().Resolve(copy) == nullptr) {
        handle_ = copy;
        TheRegistry().Fill(copy, this);
    } else {
        handle_ = TheRegistry().Acquire(this);
    }
}

Object::~Object() { TheRegistry().Release(handle_); }

namespace detail {

Object* ResolveHandle(ObjectHandle handle) { return TheRegistry().Resolve(handle); }

ObjectHandle RemapHandleForClone(ObjectHandle handle) {
    if (!activeCloneMap || handle.index == 0) return handle;
    auto it = activeCloneMap->copies.find(handle.index);
    if (it == activeCloneMap->copies.end() || it->second.first != handle) return handle;
    return it->second.second;
}

CloneScope::CloneScope() {
    assert(!activeCloneMap && "Instantiate does not nest");
    activeCloneMap = new CloneMap();
}

CloneScope::~CloneScope() {
    // Reservations whose copy was never made (a component that refused to clone) are given back.
    for (ObjectHandle handle : activeCloneMap->reserved)
        if (TheRegistry().Resolve(handle) == nullptr) TheRegistry().Release(handle);
    delete activeCloneMap;
    activeCloneMap = nullptr;
}

void CloneScope::Reserve(ObjectHandle original) {
    ObjectHandle copy = TheRegistry().Reserve();
    activeCloneMap->copies[original.index] = {original, copy};
    activeCloneMap->reserved.push_back(copy);
}

}  // namespace detail
}  // namespace engine
