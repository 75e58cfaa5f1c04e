/*
 * Computes world poses by walking the parent links, and keeps parent_ and children_ in step when
 * the hierarchy changes. The world setters convert into the parent's space and go through the
 * local setters, which stamp the change so that poseStamp shows it. SetParent ties these together:
 * it relinks, restores the world pose if asked, then lets the engine handle a change of scene or
 * activity.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace lk {

namespace {
// A zero scale on an axis yields 0 instead of infinity or NaN: (4, 4, 4) by (2, 0, 1) gives (2, 0,
// 4).
Vector3 DivideSafe(Vector3 v, Vector3 s) {
    auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}
}  // namespace

// A copy keeps the pose; the engine links it into its own hierarchy.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

Transform::~Transform() = default;

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = local;
    for (const Transform* t = this; t; t = t->parent_) {
        // Each level scales, then rotates, then moves. With scale 2, no rotation and position (5,
        // 0, 0), the point (1, 0, 0) becomes (7, 0, 0).
        p = t->localRotation_ * Vector3::Scale(t->localScale_, p) + t->localPosition_;
    }
    return p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // Recurses to the root first, then undoes each level in the opposite order on the way back: x
    // = 7 less position 5, divided by scale 2, is 1 again.
    const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    return DivideSafe(Quaternion::Inverse(localRotation_) * (inParent - localPosition_),
                      localScale_);
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

// All stamps come from one rising clock, so the largest in the chain is its latest change. With 5
// here and 9 on the parent the result is 9, and any later change in the chain exceeds it.
std::uint64_t Transform::poseStamp() const {
    std::uint64_t stamp = changedAt_;
    for (const Transform* t = parent_; t; t = t->parent_)
        stamp = std::max(stamp, t->changedAt_);
    return stamp;
}

Quaternion Transform::rotation() const {
    Quaternion q = localRotation_;
    for (const Transform* t = parent_; t; t = t->parent_)
        q = t->localRotation_ * q;
    return q;
}

void Transform::SetRotation(Quaternion world) {
    // World rotation is parent times local, so the parent's inverse goes on the left. Normalizing
    // keeps rounding errors from building up in the product.
    SetLocalRotation(parent_ ? (Quaternion::Inverse(parent_->rotation()) * world).normalized()
                             : world);
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_)
        s = Vector3::Scale(t->localScale_, s);
    return s;
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
    const Vector3 direction = target - position();
    // A target at almost the same position gives no direction, so the rotation is left as it is.
    if (direction.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}

void Transform::RemoveChild(const Transform& child) {
    std::erase(children_, &child);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (const Transform* t = newParent; t; t = t->parent_) {
        if (t == this) return;  // a parent cannot become its own descendant
    }
    GameObject& object = gameObject();
    // Activity and world pose depend on the old parent chain, so they are read before the links
    // change.
    const bool wasActive = object.activeInHierarchy();
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();

    if (parent_) parent_->RemoveChild(*this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    // Needed even when no local value changes: the new parent's stamps may be older than the old
    // parent's, and only a fresh stamp here guarantees that poseStamp moves on.
    Touch();

    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // A world scale of 6 under a parent scale of 3 becomes a local scale of 2.
        SetLocalScale(parent_ ? DivideSafe(worldScale, parent_->lossyScale()) : worldScale);
    }
    // A child lives in its parent's scene.
    Engine& engine = Engine::Current();
    if (parent_ && &parent_->gameObject().scene() != &object.scene()) {
        engine.MoveToScene(object, parent_->gameObject().scene());
        return;  // MoveToScene woke or stopped it as needed
    }
    const bool nowActive = object.activeInHierarchy();
    if (!wasActive && nowActive) engine.Activate(object);
    if (wasActive && !nowActive) engine.Deactivate(object);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    // The transform is taken out first, so the index counts the other siblings: in A, B, C, moving
    // A to 1 gives B, A, C. Clamping turns a negative index into first place and a large one into
    // last.
    std::erase(siblings, this);
    const auto clamped =
        static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(siblings.size())));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(clamped), this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->gameObject().name != first) continue;
        if (slash == std::string_view::npos) return child;
        // If this child lacks the rest of the path, the loop goes on to later siblings with the
        // same name.
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void Transform::DetachChildren() {
    // Loops over a copy because SetParent removes each child from children_.
    const auto children = children_;
    for (Transform* child : children)
        child->SetParent(nullptr, true);
}

}  // namespace lk
