#include "contacts.h"

#include <algorithm>

#include "engine.h"

namespace Kelvane {
namespace {

using Pair = std::pair<Collider*, Collider*>;

Pair Ordered(Collider* a, Collider* b) { return a < b ? Pair{a, b} : Pair{b, a}; }

float DistanceSquaredToBox(const Vec3& p, const Vec3& center, const Vec3& half) {
    const Vec3 d = glm::max(glm::abs(p - center) - half, Vec3(0.0f));
    return glm::dot(d, d);
}

void Tell(Collider& receiver, Collider& other) {
    SceneObject& object = receiver.sceneObject();
    for (size_t i = 0; i < object.Components().size(); ++i) {
        Component& c = *object.Components()[i];
        if (c.IsActiveAndEnabled()) c.OnContactEnter(other);
    }
}

}  // namespace

Vec3 Collider::WorldCenter() const { return transform().Position() + center; }

bool Collider::Overlaps(const Collider& other) const {
    const Vec3 a = WorldCenter();
    const Vec3 b = other.WorldCenter();
    if (shape == Shape::Sphere && other.shape == Shape::Sphere) {
        const Vec3 d = a - b;
        const float r = radius + other.radius;
        return glm::dot(d, d) <= r * r;
    }
    if (shape == Shape::Box && other.shape == Shape::Box)
        return glm::all(glm::lessThanEqual(glm::abs(a - b), halfExtents + other.halfExtents));
    const Collider& sphere = shape == Shape::Sphere ? *this : other;
    const Collider& box = shape == Shape::Box ? *this : other;
    return DistanceSquaredToBox(sphere.WorldCenter(), box.WorldCenter(), box.halfExtents) <=
           sphere.radius * sphere.radius;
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

void ContactSystem::Report() {
    touchingNow_.clear();
    for (size_t i = 0; i < colliders_.size(); ++i)
        for (size_t j = i + 1; j < colliders_.size(); ++j)
            if (colliders_[i]->Overlaps(*colliders_[j])) touchingNow_.push_back(Ordered(colliders_[i], colliders_[j]));

    std::vector<Pair> began;
    for (const Pair& p : touchingNow_)
        if (std::find(touching_.begin(), touching_.end(), p) == touching_.end()) began.push_back(p);
    touching_.swap(touchingNow_);

    // A report may disable colliders (a collected gold bar): pairs dropped by an earlier
    // report are skipped, but both sides of a reported pair always hear of it.
    for (const Pair& p : began) {
        if (std::find(touching_.begin(), touching_.end(), p) == touching_.end()) continue;
        Tell(*p.first, *p.second);
        Tell(*p.second, *p.first);
    }
}

}  // namespace Kelvane
