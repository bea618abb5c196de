#pragma once
// Placement of a scene object: local position, rotation and scale relative to its parent.
// World values are derived on demand from the parent chain (boards are shallow trees).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "math.h"

namespace Kelvane {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Object() const { return owner_; }

    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vec3& p) { localPosition_ = p; }
    Quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quat& q) { localRotation_ = glm::normalize(q); }
    Vec3 LocalEulerAngles() const { return EulerFromQuat(localRotation_); }
    void SetLocalEulerAngles(const Vec3& degrees) { localRotation_ = QuatFromEuler(degrees); }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(const Vec3& s) { localScale_ = s; }

    Vec3 Position() const;
    void SetPosition(const Vec3& world);
    Quat Rotation() const;
    void SetRotation(const Quat& world);
    Vec3 EulerAngles() const { return EulerFromQuat(Rotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }
    // World scale as far as a rotated, scaled parent chain allows (exact for uniform scales).
    Vec3 LossyScale() const;

    Mat4 LocalMatrix() const;
    Mat4 LocalToWorld() const;
    Mat4 WorldToLocal() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }
    Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }
    Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }
    // Turns the object so that its forward axis points at `target`, its up axis towards `worldUp`.
    void LookAt(const Vec3& target, const Vec3& worldUp = Vec3(0, 1, 0));

    Transform* Parent() const { return parent_; }
    // Re-parents; `worldPositionStays` keeps the world placement, otherwise the local one is kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    size_t ChildCount() const { return children_.size(); }
    Transform& GetChild(size_t index) const { return *children_.at(index); }
    const std::vector<Transform*>& Children() const { return children_; }
    // Changes whenever SetParent adds or takes a child: a walk over the children that runs
    // callbacks compares it to notice that the list was rearranged under it. (The engine's
    // removal of destroyed objects at the end of the frame runs outside any such walk.)
    uint32_t ChildrenVersion() const { return childrenVersion_; }
    // Changes whenever this transform's parent does. Unlike the parent's address, it also tells
    // a return to the same parent, and a new parent built where a freed one stood.
    uint32_t ParentVersion() const { return parentVersion_; }
    bool IsChildOf(const Transform& ancestor) const;

private:
    friend class Engine;

    SceneObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    uint32_t childrenVersion_ = 0;
    uint32_t parentVersion_ = 0;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale_{1.0f};
};

}  // namespace Kelvane
