/*
 * Squeezes a transform and springs it back with two chained scale tweens; tween_ names the running
 * one, so Stop can cancel either.
 */
#include "platform/framework/ui/bounce_effect.h"

#include "platform/engine/scene_object.h"

namespace Kelvane {

void BounceEffect::Activate(Transform& target) {
    if (target_ == &target) return;
    // Before the fields change, so the old target regains its own resting scale.
    Stop();
    target_ = &target;
    restingScale_ = target.LocalScale();
}

void BounceEffect::Stop() {
    if (!tween_.IsActive()) return;
    // Killing without completing skips OnComplete, so no release starts.
    tween_.Kill();
    if (target_) target_->SetLocalScale(restingScale_);
}

void BounceEffect::Bounce() {
    if (!target_) return;
    Stop();
    target_->SetLocalScale(restingScale_);
    TweenService& tweens = TweenService::Of(target_->Object().GetEngine());
    // By default, a resting scale of 2 dips to 1.8.
    tween_ = tweens.Scale(*target_, restingScale_ * squeezeScale, squeezeDuration).SetEase(Ease::OutQuad);
    tween_.OnComplete([this, &tweens] {
        tween_ = tweens.Scale(*target_, restingScale_, releaseDuration).SetEase(Ease::OutBack);
    });
}

}  // namespace Kelvane
