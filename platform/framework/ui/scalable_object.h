#pragma once
// A scalable object: shows and hides an interface element with a scale pop.
//   Show, animated: from nothing, grows to `scaleMultiplier` × its full size in 64 % of the
//     duration (cubic ease-out), then settles to full size in the remaining 36 % (cubic ease-in).
//   Hide, animated: from its current size, swells to the multiplier in 36 % of the duration
//     (cubic ease-out), then shrinks to nothing in the remaining 64 % (cubic ease-in).
//   Immediate: full size, or nothing, at once.
// A new show or hide stops a running one (whose callback then never runs); the callback runs
// when the scale animation ends, at once when immediate. Game time. Full size is the
// element's scale when the object was first used (or SetFullScale).
#include "platform/engine/component.h"
#include "platform/engine/delegate.h"
#include "platform/engine/math.h"
#include "platform/framework/tween/tween.h"

namespace Kelvane {

class RectTransform;

class ScalableObject : public Component {
public:
    static constexpr float kGrowShare = 0.64f;   // share of an animated show spent growing
    static constexpr float kSwellShare = 0.36f;  // share of an animated hide spent swelling

    void Show(bool immediately = false, float scaleMultiplier = 1.1f, float duration = 0.5f, Callback onCompleted = {});
    void Hide(bool immediately = false, float scaleMultiplier = 1.1f, float duration = 0.5f, Callback onCompleted = {});

    // The element's rectangle (on the same object).
    RectTransform* Rect() const;
    // Whether the last request was a show.
    bool IsShown() const { return shown_; }
    bool IsAnimating() const { return scaleTween_.IsActive(); }
    Vec3 FullScale() const;
    void SetFullScale(Vec3 scale);

protected:
    void Awake() override { RememberFullScale(); }

private:
    void RememberFullScale();
    void Animate(Vec3 first, float firstDuration, Ease firstEase, Vec3 second, float secondDuration, Ease secondEase,
                 Callback onCompleted);

    TweenHandle scaleTween_;
    Vec3 fullScale_{1.0f};
    bool fullScaleKnown_ = false;
    bool shown_ = true;
};

}  // namespace Kelvane
