/*
 * Derives world placement from stored local values by recursing up the parent chain on each call,
 * with nothing cached. Points go through full matrices, while rotation and scale are combined
 * separately, as a quaternion product and a per-axis product. The world setters convert into the
 * parent's space and store only local fields. SetParent relinks the tree and uses those same
 * getters and setters to carry the world placement across.
 */
#include "transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "scene_object.h"

namespace Kelvane {

Mat4 Transform::LocalMatrix() const {
    // Scale applies to a point first, then rotation, then translation: with position (5, 0, 0),
    // scale 2 and no rotation, (1, 0, 0) lands at (7, 0, 0).
    Mat4 m = glm::translate(Mat4(1.0f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

Mat4 Transform::LocalToWorld() const {
    return parent_ ? parent_->LocalToWorld() * LocalMatrix() : LocalMatrix();
}

Mat4 Transform::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

Vec3 Transform::Position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vec3& world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quat Transform::Rotation() const {
    return parent_ ? glm::normalize(parent_->Rotation() * localRotation_) : localRotation_;
}

void Transform::SetRotation(const Quat& world) {
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->Rotation()) * world) : glm::normalize(world);
}

Vec3 Transform::LossyScale() const {
    return parent_ ? parent_->LossyScale() * localScale_ : localScale_;
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    return Vec3(LocalToWorld() * Vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(WorldToLocal() * Vec4(world, 1.0f));
}

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
    const Vec3 direction = target - Position();
    // A target within about a millionth of a unit gives no usable direction to normalize, so the
    // rotation is kept.
    if (glm::dot(direction, direction) < 1e-12f) return;
    SetRotation(glm::quatLookAtLH(glm::normalize(direction), worldUp));
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // The walk starts at this transform itself, so SetParent also refuses to make it its own
    // parent.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
    // Read before the links change, because these values follow from the old parent chain.
    const Vec3 worldPosition = Position();
    const Quat worldRotation = Rotation();
    const Vec3 worldScale = LossyScale();
    const bool wasActive = owner_.ActiveInHierarchy();

    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
        ++parent_->childrenVersion_;
    }
    parent_ = parent;
    ++parentVersion_;
    if (parent_) {
        parent_->children_.push_back(this);
        ++parent_->childrenVersion_;
    }

    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Vec3 parentScale = parent_ ? parent_->LossyScale() : Vec3(1.0f);
        // Dividing undoes the parent's share: world scale 6 under a parent scale of 2 stores 3. An
        // axis where the parent's scale is 0 can't be divided and takes the world value as it is.
        localScale_ = Vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                           parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                           parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z);
    }
    // Comes last, so the owner sees the final links and placement beside its earlier active state.
    owner_.OnParentChanged(wasActive);
}

}  // namespace Kelvane
