/*
 * Keeps a tree of local poses and works out world poses when they are read. A setter stores local
 * values and calls MarkDirty, which counts the change and marks the subtree stale;
 * localToWorldMatrix then rebuilds a stale pose from the parent's. World-space setters convert
 * through the parent first. AttachTo and DetachFromParent alter just the links and the count, so
 * SetParent marks the change itself afterwards.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

void Transform::MarkDirty() {
    ++changeCount_;  // counted here once: the descendants' counts add it in
    MarkPoseStale();
}

void Transform::MarkPoseStale() {
    // Working out a pose works out its ancestors' first, so below a stale transform everything is stale
    // already: a second change before anyone looks costs nothing.
    if (dirty_) return;
    // Set before the watchers are told, so that one reading the pose at once gets the new pose and
    // not the cached one. Such a read clears the flag again, yet the children are still marked
    // below.
    dirty_ = true;
    for (TransformWatcher* watcher : watchers_.get()) watcher->OnTransformChanged();
    for (Transform* child : children_.get()) child->MarkPoseStale();
}

uint32_t Transform::changeCount() const { return changeCount_ + (parent_ ? parent_->changeCount() : 0); }

// The own count is stored as the difference from the new parent's, and unsigned wrap-around lets
// it pass below zero. With a total of 5 under a parent at 7, changeCount_ becomes 2^32 - 2, and
// adding 7 gives 5 again.
void Transform::SetParentKeepingCount(Transform* parent) {
    const uint32_t count = changeCount();
    parent_ = parent;
    changeCount_ = count - (parent ? parent->changeCount() : 0);
}

// A watcher added while the pose is stale hears nothing until the pose has been read and changes
// again.
void Transform::AddWatcher(TransformWatcher& watcher) { watchers_->push_back(&watcher); }

void Transform::RemoveWatcher(TransformWatcher& watcher) { std::erase(watchers_.get(), &watcher); }

void Transform::SetLocalPosition(Vector3 position) {
    localPosition_ = position;
    MarkDirty();
}

void Transform::SetLocalRotation(Quaternion rotation) {
    localRotation_ = glm::normalize(rotation);
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 scale) {
    localScale_ = scale;
    MarkDirty();
}

// The parent's call refreshes the parent first, and so on up to the root. The rotation is kept
// apart because the matrix also holds scale, so it can't be read off directly.
const Matrix4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        Matrix4 local = TRS(localPosition_, localRotation_, localScale_);
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        worldRotation_ = parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
        dirty_ = false;
    }
    return world_;
}

Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::position() const { return Vector3(localToWorldMatrix()[3]); }

Quaternion Transform::rotation() const {
    localToWorldMatrix();
    return worldRotation_;
}

// Multiplied axis by axis, ignoring rotation: 2 on the parent's x and 3 here give 6.
Vector3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::SetPosition(Vector3 position) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(Quaternion rotation) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    // Both from the parent, then one change: the subtree is marked once.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * rotation : rotation);
    localPosition_ = parent_ ? parent_->InverseTransformPoint(position) : position;
    MarkDirty();
}

Vector3 Transform::TransformPoint(Vector3 point) const {
    return Vector3(localToWorldMatrix() * Vector4(point, 1.0f));
}

Vector3 Transform::InverseTransformPoint(Vector3 point) const {
    return Vector3(worldToLocalMatrix() * Vector4(point, 1.0f));
}

Vector3 Transform::InverseTransformDirection(Vector3 direction) const {
    return glm::inverse(rotation()) * direction;
}

Vector3 Transform::TransformVector(Vector3 vector) const {
    return Vector3(localToWorldMatrix() * Vector4(vector, 0.0f));
}

Vector3 Transform::InverseTransformVector(Vector3 vector) const {
    return Vector3(worldToLocalMatrix() * Vector4(vector, 0.0f));
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
    Vector3 direction = worldPosition - position();
    if (Normalized(direction) != vec3::zero) SetRotation(LookRotation(direction, worldUp));
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
    Quaternion delta = Euler(eulerDegrees);
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * delta);
    else
        SetRotation(delta * rotation());
}

void Transform::Translate(Vector3 translation, Space relativeTo) {
    // TransformDirection leaves scale out, so a step of 1 is one world unit even on an object
    // scaled by 2.
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform* Transform::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (Transform* child : children_.get()) {
        if (child->gameObject().name != head) continue;
        if (slash == std::string_view::npos) return child;
        // A miss goes on to the next child, so for "Arm/Hand" a second Arm is searched when the
        // first has no Hand.
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& siblings = parent_->children_.get();
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_.get();
    // Taken out first, so the index counts the others: in A B C, moving A to 2 leaves B C and
    // gives B C A.
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    if (index < 0 || index > static_cast<int>(siblings.size())) index = static_cast<int>(siblings.size());
    siblings.insert(siblings.begin() + index, this);
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_.get();
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    SetParentKeepingCount(nullptr);
}

void Transform::AttachTo(Transform* parent, int index) {
    SetParentKeepingCount(parent);
    if (!parent) return;
    auto& siblings = parent->children_.get();
    if (index < 0 || index > static_cast<int>(siblings.size())) index = static_cast<int>(siblings.size());
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // IsChildOf counts the transform itself, so becoming its own parent is refused too; either
    // would make a loop that the walks up parent_ never leave.
    if (parent && parent->IsChildOf(*this)) {
        Log::Error("SetParent: a transform cannot become a child of its own descendant");
        return;
    }
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();
    gameObject().Reparent(parent);
    if (worldPositionStays) {
        localRotation_ =
            parent ? glm::normalize(glm::inverse(parent->rotation()) * worldRotation) : worldRotation;
        Vector3 parentScale = parent ? parent->lossyScale() : vec3::one;
        // A world scale of 6 under a parent scaled by 2 needs a local 3. A zero parent axis can't
        // be divided out, so it gets 0.
        localScale_ = Vector3(parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                              parentScale.y != 0 ? worldScale.y / parentScale.y : 0,
                              parentScale.z != 0 ? worldScale.z / parentScale.z : 0);
        localPosition_ = parent ? parent->InverseTransformPoint(worldPosition) : worldPosition;
    }
    // The fields above were written directly, and even with the local values kept the world pose
    // depends on the new parent.
    MarkDirty();
    gameObject().NotifyParentChanged();
}

}  // namespace engine
