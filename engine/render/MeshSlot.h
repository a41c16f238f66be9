#pragma once
#include <cstddef>
#include <memory>
#include <utility>

#include "engine/core/Object.h"
#include "engine/render/Mesh.h"

namespace engine {

// The mesh a component holds, with the copy rule Instantiate needs: a copy shares a shared mesh
// (primitives, loaded models) and gets its own copy of a run-time one, so editing a cloned creature's
// tube never changes the original. Components of one copied hierarchy that held the same run-time mesh
// hold the same copy (a MeshCollider cooked from its object's MeshFilter mesh stays on that mesh).
class MeshSlot {
public:
    MeshSlot() = default;
    MeshSlot(std::nullptr_t) {}
    MeshSlot(MeshPtr mesh) : mesh_(std::move(mesh)) {}
    MeshSlot(const MeshSlot& other) : mesh_(CopyFor(other.mesh_)) {}
    MeshSlot& operator=(const MeshSlot& other) {
        if (this != &other) mesh_ = CopyFor(other.mesh_);
        return *this;
    }
    MeshSlot& operator=(MeshPtr mesh) {
        mesh_ = std::move(mesh);
        return *this;
    }

    operator const MeshPtr&() const { return mesh_; }
    const MeshPtr& ptr() const { return mesh_; }
    Mesh* get() const { return mesh_.get(); }
    Mesh* operator->() const { return mesh_.get(); }
    Mesh& operator*() const { return *mesh_; }
    explicit operator bool() const { return mesh_ != nullptr; }
    friend bool operator==(const MeshSlot& a, const MeshPtr& b) { return a.mesh_ == b; }
    friend bool operator==(const MeshSlot& a, const MeshSlot& b) { return a.mesh_ == b.mesh_; }

private:
    static MeshPtr CopyFor(const MeshPtr& mesh) {
        if (!mesh || mesh->shared) return mesh;
        if (auto made = detail::FindCopyMadeForClone(mesh.get())) return std::static_pointer_cast<Mesh>(made);
        auto copy = std::make_shared<Mesh>(*mesh);
        detail::RememberCopyMadeForClone(mesh.get(), copy);
        return copy;
    }
    MeshPtr mesh_;
};

}  // namespace engine
