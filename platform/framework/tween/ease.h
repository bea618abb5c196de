#pragma once
// Easing: how a tween's progress (0 at its start, 1 at its end) maps to the share of the
// change applied. The named curves are the standard ones of those names; an authored curve
// is a keyframed curve set in content or in the scene.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Kelvane {

enum class Ease : int32_t {
    Linear = 0,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// The share of the change at progress `t` (0..1). Every curve gives 0 at 0 and 1 at 1;
// back and elastic overshoot in between.
float EvaluateEase(Ease ease, float t);

// "Linear", "InSine", "OutCubic", "InOutExpo"... (the enumerator names), or nothing.
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

// An authored curve: keyframes joined by cubic Hermite segments (the slopes are per unit
// of time). Before the first key and after the last the curve holds the end values.
class EaseCurve {
public:
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
        float inTangent = 0.0f;
        float outTangent = 0.0f;
    };

    EaseCurve() = default;
    explicit EaseCurve(std::vector<Key> keys);  // sorted by time here

    // A straight line from (0, 0) to (1, 1).
    static EaseCurve Linear();
    // Flat at both ends: slow start, slow finish.
    static EaseCurve EaseInOut();

    float Evaluate(float time) const;
    const std::vector<Key>& Keys() const { return keys_; }

private:
    std::vector<Key> keys_;
};

// What a tween eases with: a named curve, or an authored one (shared, never copied per tween).
class Easing {
public:
    Easing() = default;
    Easing(Ease ease) : ease_(ease) {}  // NOLINT: a named curve reads naturally where an Easing is asked for
    Easing(std::shared_ptr<const EaseCurve> curve) : curve_(std::move(curve)) {}  // NOLINT: likewise
    Easing(std::shared_ptr<EaseCurve> curve) : curve_(std::move(curve)) {}        // NOLINT: likewise
    // A curve held by value (a field set in the scene): shared from a copy.
    Easing(const EaseCurve& curve) : curve_(std::make_shared<const EaseCurve>(curve)) {}  // NOLINT: likewise

    float Evaluate(float t) const { return curve_ ? curve_->Evaluate(t) : EvaluateEase(ease_, t); }
    Ease Named() const { return ease_; }
    const EaseCurve* Curve() const { return curve_.get(); }

private:
    Ease ease_ = Ease::Linear;
    std::shared_ptr<const EaseCurve> curve_;
};

}  // namespace Kelvane
