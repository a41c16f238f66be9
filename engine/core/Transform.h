#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class Space { World, Self };

// Hears that a watched transform's world pose may have changed (its own change or an ancestor's), so that a
// system can keep in step only what moved instead of looking at everything. It is told of the first change
// after the pose was last worked out (read), so a watcher reads the pose when it takes the news. A watcher
// stops watching before it or the transform goes away.
class TransformWatcher {
public:
    virtual void OnTransformChanged() = 0;

protected:
    ~TransformWatcher() = default;
};

// Position, rotation and scale relative to the parent; world values are derived and cached.
class Transform final : public Component {
public:
    Transform() = default;
    // A copy keeps the local pose but no parent or children: Instantiate rebuilds the hierarchy.
    Transform(const Transform& other) = default;
    ENGINE_COMPONENT(Transform)

    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    Vector3 localEulerAngles() const { return EulerAngles(localRotation_); }
    void SetLocalPosition(Vector3 position);
    void SetLocalRotation(Quaternion rotation);
    void SetLocalScale(Vector3 scale);
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Euler(degrees)); }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 eulerAngles() const { return EulerAngles(rotation()); }
    Vector3 lossyScale() const;  // accumulated scale, approximate under rotated non-uniform parents
    void SetPosition(Vector3 position);
    void SetRotation(Quaternion rotation);
    void SetEulerAngles(Vector3 degrees) { SetRotation(Euler(degrees)); }
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);

    Vector3 forward() const { return rotation() * vec3::forward; }
    Vector3 right() const { return rotation() * vec3::right; }
    Vector3 up() const { return rotation() * vec3::up; }

    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    int childCount() const { return static_cast<int>(children_->size()); }
    Transform* GetChild(int index) const { return children_.get()[index]; }
    const std::vector<Transform*>& children() const { return children_; }
    // Direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;  // true for itself too
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(-1); }

    Vector3 TransformPoint(Vector3 point) const;
    Vector3 InverseTransformPoint(Vector3 point) const;
    Vector3 TransformDirection(Vector3 direction) const { return rotation() * direction; }
    Vector3 InverseTransformDirection(Vector3 direction) const;
    Vector3 TransformVector(Vector3 vector) const;
    Vector3 InverseTransformVector(Vector3 vector) const;
    const Matrix4& localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const;

    void LookAt(Vector3 worldPosition, Vector3 worldUp = vec3::up);
    void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);
    void Translate(Vector3 translation, Space relativeTo = Space::Self);

    // Grows whenever the world pose of this transform may have changed (own or an ancestor's change).
    uint32_t changeCount() const;
    void AddWatcher(TransformWatcher& watcher);
    void RemoveWatcher(TransformWatcher& watcher);

private:
    friend class GameObject;
    friend class World;
    void MarkDirty();
    void MarkPoseStale();
    void SetParentKeepingCount(Transform* parent);  // changeCount() runs on across a new parent
    void AttachTo(Transform* parent, int index);
    void DetachFromParent();

    // What a change writes and reads sits together, ahead of the derived pose: rigs and crowds change
    // thousands of transforms a frame.
    Vector3 localPosition_{0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1};
    mutable NotCopied<bool, true> dirty_;  // the derived pose below is stale
    NotCopied<uint32_t> changeCount_;      // own changes; changeCount() adds the ancestors'
    NotCopied<Transform*> parent_;
    NotCopied<std::vector<Transform*>> children_;
    NotCopied<std::vector<TransformWatcher*>> watchers_;
    mutable Matrix4 world_{1};
    mutable Quaternion worldRotation_{1, 0, 0, 0};
};

}  // namespace engine
