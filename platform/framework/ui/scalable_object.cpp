/*
 * Plays a scale pop on the element's transform. Show and Hide first make sure the full scale is
 * recorded, stop the running tween and set the shown flag, then either jump to the final scale or
 * chain two tweens through Animate. scaleTween_ holds the tween started last.
 */
#include "platform/framework/ui/scalable_object.h"

#include <utility>

#include "platform/engine/scene_object.h"
#include "platform/framework/ui/rect_transform.h"

namespace Kelvane {

RectTransform* ScalableObject::Rect() const { return GetSceneObject().GetComponent<RectTransform>(); }

void ScalableObject::RememberFullScale() {
    // The first recording stands: taken again after a hide, it would record a scale of zero as
    // full size.
    if (fullScaleKnown_) return;
    fullScale_ = GetTransform().LocalScale();
    fullScaleKnown_ = true;
}

Vec3 ScalableObject::FullScale() const { return fullScaleKnown_ ? fullScale_ : GetTransform().LocalScale(); }

void ScalableObject::SetFullScale(Vec3 scale) {
    fullScale_ = scale;
    fullScaleKnown_ = true;
}

void ScalableObject::Animate(Vec3 first, float firstDuration, Ease firstEase, Vec3 second, float secondDuration,
                             Ease secondEase, Callback onCompleted) {
    TweenService& tweens = TweenService::Of(GetEngine());
    scaleTween_ = tweens.Scale(GetTransform(), first, firstDuration).SetEase(firstEase);
    // The second tween starts from the first one's completion and replaces the handle, so a Kill
    // in either half stops the whole pop.
    scaleTween_.OnComplete([this, &tweens, second, secondDuration, secondEase, onCompleted = std::move(onCompleted)] {
        scaleTween_ = tweens.Scale(GetTransform(), second, secondDuration).SetEase(secondEase);
        if (onCompleted) scaleTween_.OnComplete(onCompleted);
    });
}

void ScalableObject::Show(bool immediately, float scaleMultiplier, float duration, Callback onCompleted) {
    RememberFullScale();
    scaleTween_.Kill();
    shown_ = true;
    if (immediately) {
        GetTransform().SetLocalScale(fullScale_);
        if (onCompleted) onCompleted();
        return;
    }
    // With the defaults: 0 to 1.1 × full size in 0.32 s, then back to full size in 0.18 s.
    GetTransform().SetLocalScale(Vec3(0.0f));
    Animate(fullScale_ * scaleMultiplier, duration * kGrowShare, Ease::OutCubic, fullScale_, duration * (1.0f - kGrowShare),
            Ease::InCubic, std::move(onCompleted));
}

void ScalableObject::Hide(bool immediately, float scaleMultiplier, float duration, Callback onCompleted) {
    RememberFullScale();
    scaleTween_.Kill();
    shown_ = false;
    if (immediately) {
        GetTransform().SetLocalScale(Vec3(0.0f));
        if (onCompleted) onCompleted();
        return;
    }
    Animate(fullScale_ * scaleMultiplier, duration * kSwellShare, Ease::OutCubic, Vec3(0.0f),
            duration * (1.0f - kSwellShare), Ease::InCubic, std::move(onCompleted));
}

}  // namespace Kelvane
