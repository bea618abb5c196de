#pragma once
// A press bounce for an interface element: a quick squeeze and a springy return to its
// resting scale. A plain record kept by the element's component:
//
//   bounce.Activate(GetTransform());   // remembers the element and its resting scale
//   bounce.Bounce();                // on every press
#include "platform/engine/math.h"
#include "platform/framework/tween/tween.h"

namespace Kelvane {

class Transform;

class BounceEffect {
public:
    float squeezeScale = 0.9f;       // share of the resting scale at the bottom of the bounce
    float squeezeDuration = 0.08f;   // seconds, quadratic ease-out
    float releaseDuration = 0.22f;   // seconds, back ease-out (a slight overshoot)

    BounceEffect() = default;
    ~BounceEffect() { Stop(); }
    BounceEffect(const BounceEffect&) = delete;
    BounceEffect& operator=(const BounceEffect&) = delete;

    void Activate(Transform& target);
    bool IsActivated() const { return target_ != nullptr; }
    // Restarts from the resting scale when a bounce is running. Nothing before Activate.
    void Bounce();
    bool IsBouncing() const { return tween_.IsActive(); }
    // Stops a running bounce and puts the element back at its resting scale.
    void Stop();

private:
    Transform* target_ = nullptr;
    Vec3 restingScale_{1.0f};
    TweenHandle tween_;
};

}  // namespace Kelvane
