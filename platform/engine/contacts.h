#pragma once
// Contact reports between trigger volumes. Once per frame (stage 7) the enabled colliders on
// active objects are tested for overlap; a pair that starts to overlap is reported once, to the
// components of both objects (Component::OnContactEnter), and again only after the two have
// separated. Pairs that begin in the same frame are told in the order the colliders were
// enabled (pair by pair, the earlier one first). Objects are told apart by their tags
// ("Player", "PathHighlight", ...).
#include <cstdint>
#include <utility>
#include <vector>

#include "component.h"
#include "math.h"

namespace Kelvane {

class Collider : public Component {
public:
    enum class Shape : int32_t { Sphere = 0, Box = 1 };

    // Tested by the contact stage, with no per-frame step of its own.
    Collider() { SkipUpdates(); }

    static Collider Sphere(float radius);

    Shape shape = Shape::Sphere;
    float radius = 0.5f;             // sphere, in world units (the object's scale is ignored)
    Vec3 halfExtents{0.5f};          // box, axis-aligned in world space
    Vec3 center{0.0f};               // offset from the object's position

    Vec3 WorldCenter() const;
    bool Overlaps(const Collider& other) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class ContactSystem {
public:
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Report();
    size_t ColliderCount() const { return colliders_.size(); }

private:
    using Pair = std::pair<Collider*, Collider*>;

    // A collider's world placement, worked out once per report.
    struct Volume {
        Vec3 center{0.0f};
        float minX = 0.0f;
        float maxX = 0.0f;
    };

    void FindOverlaps();

    std::vector<Collider*> colliders_;  // in the order they were enabled
    // Touching at the last report, each pair lowest address first, sorted for lookup.
    std::vector<Pair> touching_;
    // Scratch of one report, kept so that a steady frame allocates nothing.
    std::vector<Volume> volumes_;        // as colliders_
    std::vector<uint32_t> sweepOrder_;   // indices into colliders_ by the volumes' left edge
    std::vector<uint32_t> open_;         // volumes the sweep has entered and not yet passed
    std::vector<std::pair<uint32_t, uint32_t>> overlaps_;  // (earlier, later) index pairs
    std::vector<Pair> touchingNow_;
    std::vector<Pair> began_;
};

}  // namespace Kelvane
