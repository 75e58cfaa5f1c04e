#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace lk {

// Position, rotation and scale of a game object, relative to its parent, and the parent/child
// order. World values are computed through the parents when asked.
// (It derives from Component directly, not through Behaviour, so that GameObject.h can include
// it without a cycle.)
class Transform : public Component {
  public:
    Transform() = default;
    Transform(const Transform& other);
    ~Transform() override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Transform>(*this); }
    bool IsA(const void* typeKey) const override {
        return typeKey == ComponentTypeKey<Transform>() || Component::IsA(typeKey);
    }

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) {
        localPosition_ = p;
        Touch();
    }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion r) {
        localRotation_ = r;
        Touch();
    }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) {
        localScale_ = s;
        Touch();
    }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // The product of the scales up the hierarchy (exact for unrotated chains).
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    // Turns the object so that +z points at the target, +y as close to worldUp as it can be.
    void LookAt(Vector3 target, Vector3 worldUp = Vector3::up());
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::up()) {
        LookAt(target.position(), worldUp);
    }
    void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }
    void Rotate(Vector3 localEulerDegrees) {
        SetLocalRotation(localRotation_ * Quaternion::Euler(localEulerDegrees));
    }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const {
        return Quaternion::Inverse(rotation()) * world;
    }

    // Changes whenever the world pose may have changed: a move, turn or scale of this transform
    // or of any parent, or a new parent. Equal stamps mean an unchanged world pose, so world
    // values derived from it can be kept.
    std::uint64_t poseStamp() const;

    Transform* parent() const { return parent_; }
    Transform& root();
    // With worldPositionStays the object keeps its world position, rotation and scale.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform& GetChild(int index) const { return *children_.at(static_cast<std::size_t>(index)); }
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;
    // A child by name or by path ("HealthBar/Health"), inactive children included.
    Transform* Find(std::string_view path) const;
    void DetachChildren();

  private:
    friend class GameObject;
    friend class Engine;

    void RemoveChild(const Transform& child);
    void Touch() { changedAt_ = ++changeClock_; }

    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    inline static std::uint64_t changeClock_ = 0;
    std::uint64_t changedAt_ = ++changeClock_;
    Transform* parent_ = nullptr;       // engine-internal links: the hierarchy is owned by
    std::vector<Transform*> children_;  // the engine's object store, never by the transforms
};

}  // namespace lk
