#pragma once
// Tweens of interface elements, on top of the tween service. Each is linked to the
// element's object (killed when it is destroyed) and targets the component, so
// TweenService::Kill(&component) stops it.
//
//   MoveLayoutPosition(tweens, panel, {x, restingY + 100}, 0.4f).SetEase(Ease::InOutSine);
//   Fade(tweens, previewGroup, 1.0f, 0.3f);
//   Fade(tweens, coinImage, 1.0f, 0.2f).SetTime(TweenTime::Unscaled);
#include "platform/engine/math.h"
#include "platform/framework/tween/tween.h"

namespace Kelvane {

class FadeGroup;
class Graphic;
class RectTransform;

// The layout (anchored) position, from where it stands at the first step.
TweenHandle MoveLayoutPosition(TweenService& tweens, RectTransform& rect, Vec2 to, float duration);
// The alpha of an image or label; its colour channels stay.
TweenHandle Fade(TweenService& tweens, Graphic& graphic, float toAlpha, float duration);
// The alpha of a fade group.
TweenHandle Fade(TweenService& tweens, FadeGroup& group, float toAlpha, float duration);
// The whole colour of an image or label.
TweenHandle TintTo(TweenService& tweens, Graphic& graphic, Color to, float duration);

}  // namespace Kelvane
