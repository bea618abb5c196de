#include "contacts.h"

#include <algorithm>
#include <limits>

#include "engine.h"

namespace Kelvane {
namespace {

using Pair = std::pair<Collider*, Collider*>;

// The sweep's pruning is a hair wider than the shapes, so that rounding in the bounds never
// hides a touch the exact test below would find.
constexpr float kSweepMargin = 1e-3f;

Pair Ordered(Collider* a, Collider* b) { return a < b ? Pair{a, b} : Pair{b, a}; }

float DistanceSquaredToBox(const Vec3& p, const Vec3& center, const Vec3& half) {
    const Vec3 d = glm::max(glm::abs(p - center) - half, Vec3(0.0f));
    return glm::dot(d, d);
}

// Whether two volumes with these world centres overlap.
bool VolumesMeet(const Collider& a, const Vec3& centerA, const Collider& b, const Vec3& centerB) {
    using Shape = Collider::Shape;
    if (a.shape == Shape::Sphere && b.shape == Shape::Sphere) {
        const Vec3 d = centerA - centerB;
        const float r = a.radius + b.radius;
        return glm::dot(d, d) <= r * r;
    }
    if (a.shape == Shape::Box && b.shape == Shape::Box)
        return glm::all(glm::lessThanEqual(glm::abs(centerA - centerB), a.halfExtents + b.halfExtents));
    if (a.shape == Shape::Sphere) return DistanceSquaredToBox(centerA, centerB, b.halfExtents) <= a.radius * a.radius;
    return DistanceSquaredToBox(centerB, centerA, a.halfExtents) <= b.radius * b.radius;
}

float HalfWidthX(const Collider& c) { return c.shape == Collider::Shape::Sphere ? c.radius : c.halfExtents.x; }

void Tell(Collider& receiver, Collider& other) {
    SceneObject& object = receiver.GetSceneObject();
    for (size_t i = 0; i < object.Components().size(); ++i) {
        Component& c = *object.Components()[i];
        if (c.IsActiveAndEnabled()) c.OnContactEnter(other);
    }
}

bool Holds(const std::vector<Pair>& sorted, const Pair& key) {
    return std::binary_search(sorted.begin(), sorted.end(), key);
}

}  // namespace

Vec3 Collider::WorldCenter() const { return GetTransform().Position() + center; }

bool Collider::Overlaps(const Collider& other) const {
    return VolumesMeet(*this, WorldCenter(), other, other.WorldCenter());
}

void Collider::OnEnable() { GetEngine().Contacts().Register(*this); }
void Collider::OnDisable() { GetEngine().Contacts().Unregister(*this); }

void ContactSystem::Register(Collider& collider) {
    if (std::find(colliders_.begin(), colliders_.end(), &collider) == colliders_.end()) colliders_.push_back(&collider);
}

void ContactSystem::Unregister(Collider& collider) {
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &collider), colliders_.end());
    // Leaving ends the touch: the next overlap after re-enabling is a new contact.
    auto involves = [&](const Pair& p) { return p.first == &collider || p.second == &collider; };
    touching_.erase(std::remove_if(touching_.begin(), touching_.end(), involves), touching_.end());
}

// Sort and sweep along x: only volumes whose x extents meet get the exact test, each against
// world centres computed once for the whole report.
void ContactSystem::FindOverlaps() {
    const auto count = uint32_t(colliders_.size());
    volumes_.resize(count);
    sweepOrder_.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        const Collider& c = *colliders_[i];
        Volume& v = volumes_[i];
        v.center = c.WorldCenter();
        v.minX = v.center.x - HalfWidthX(c) - kSweepMargin;
        v.maxX = v.center.x + HalfWidthX(c) + kSweepMargin;
        // A position that is not a number touches nothing; sorted last, it keeps the sort sound.
        if (!(v.minX <= v.maxX)) v.minX = v.maxX = std::numeric_limits<float>::infinity();
        sweepOrder_[i] = i;
    }
    std::sort(sweepOrder_.begin(), sweepOrder_.end(), [&](uint32_t a, uint32_t b) {
        return volumes_[a].minX != volumes_[b].minX ? volumes_[a].minX < volumes_[b].minX : a < b;
    });
    overlaps_.clear();
    open_.clear();
    for (uint32_t i : sweepOrder_) {
        const Volume& v = volumes_[i];
        for (size_t k = 0; k < open_.size();) {
            if (volumes_[open_[k]].maxX < v.minX) {  // passed: nothing further right meets it
                open_[k] = open_.back();
                open_.pop_back();
                continue;
            }
            const uint32_t j = open_[k++];
            if (VolumesMeet(*colliders_[i], v.center, *colliders_[j], volumes_[j].center))
                overlaps_.emplace_back(std::min(i, j), std::max(i, j));
        }
        open_.push_back(i);
    }
    std::sort(overlaps_.begin(), overlaps_.end());  // back into the order the colliders were enabled
}

void ContactSystem::Report() {
    FindOverlaps();
    touchingNow_.clear();
    began_.clear();
    for (const auto& [i, j] : overlaps_) {
        const Pair pair{colliders_[i], colliders_[j]};
        touchingNow_.push_back(Ordered(pair.first, pair.second));
        if (!Holds(touching_, touchingNow_.back())) began_.push_back(pair);
    }
    std::sort(touchingNow_.begin(), touchingNow_.end());
    touching_.swap(touchingNow_);

    // A report may disable colliders (a collected gold bar): pairs dropped by an earlier
    // report are skipped, but both sides of a reported pair always hear of it.
    for (const Pair& p : began_) {
        if (!Holds(touching_, Ordered(p.first, p.second))) continue;
        Tell(*p.first, *p.second);
        Tell(*p.second, *p.first);
    }
}

}  // namespace Kelvane
