#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// A stale-proof name for an object: the slot index plus the slot's generation when the handle was taken.
// Index 0 is never used, so a default handle is null.
struct ObjectHandle {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool operator==(const ObjectHandle&) const = default;
};

// Base of everything the engine can destroy and refer to weakly: game objects, components, materials.
class Object {
public:
    std::string name;

    virtual ~Object();
    Object& operator=(const Object&) = delete;

    ObjectHandle handle() const { return handle_; }
    uint32_t GetInstanceID() const { return handle_.index; }

protected:
    explicit Object(std::string name = {});
    // A copy is a new object with the same name. While Instantiate is copying a hierarchy, the copy takes
    // the handle reserved for it, so that references inside the hierarchy can be pointed at it in advance.
    Object(const Object& other);

private:
    ObjectHandle handle_;
};

// Destroys a game object (with its children) or a component at the end of the current frame, or after
// `delaySeconds` of game time. Until then the object stays alive and non-null.
void Destroy(Object* object, float delaySeconds = 0.0f);

namespace detail {
Object* ResolveHandle(ObjectHandle handle);
// Inside Instantiate, a handle of the copied hierarchy maps to its copy's handle; otherwise it is unchanged.
ObjectHandle RemapHandleForClone(ObjectHandle handle);
// Inside Instantiate, a resource that several components of the copied hierarchy share (a run-time mesh)
// is copied once and the copies share that copy: the first asks with `original` and gets null, makes its
// copy and remembers it; later ones get it. Outside Instantiate every copy is its own (always null).
std::shared_ptr<void> FindCopyMadeForClone(const void* original);
void RememberCopyMadeForClone(const void* original, std::shared_ptr<void> copy);

// Lets Instantiate reserve handles for the copies before it copies anything.
class CloneScope {
public:
    CloneScope();
    ~CloneScope();
    CloneScope(const CloneScope&) = delete;
    CloneScope& operator=(const CloneScope&) = delete;
    void Reserve(ObjectHandle original);
};
}  // namespace detail

}  // namespace engine
