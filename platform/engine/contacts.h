#pragma once
// Contact reports between trigger volumes. Once per frame (stage 7) every pair of enabled
// colliders on active objects is tested; a pair that starts to overlap is reported once, to
// the components of both objects (Component::OnContactEnter), and again only after the two
// have separated. Objects are told apart by their tags ("Player", "PathHighlight", ...).
#include <cstdint>
#include <utility>
#include <vector>

#include "component.h"
#include "math.h"

namespace Kelvane {

class Collider : public Component {
public:
    enum class Shape : int32_t { Sphere = 0, Box = 1 };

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
    std::vector<Collider*> colliders_;
    std::vector<std::pair<Collider*, Collider*>> touching_;
    std::vector<std::pair<Collider*, Collider*>> touchingNow_;
};

}  // namespace Kelvane
