#pragma once
// A short message over the interface ("Network error. Please try again later"): it appears
// at once, stays `displayDuration` seconds, fades out over `fadeDuration` and deactivates its
// object. Unscaled time, so it also plays while the game is paused. A new message replaces
// the one showing.
#include <string>

#include "platform/engine/component.h"
#include "platform/framework/tween/tween.h"

namespace Kelvane {

class FadeGroup;
class TextLabel;

class FloatingMessage : public Component {
public:
    TextLabel* label = nullptr;      // empty: the label on this object
    FadeGroup* fadeGroup = nullptr;  // empty: the fade group on this object, else the label's alpha
    float displayDuration = 2.0f;
    float fadeDuration = 0.3f;

    void Show(std::string text);
    bool IsShowing() const { return showing_; }
    const std::string& Text() const { return text_; }

private:
    TextLabel* Label();
    FadeGroup* Group();
    void SetAlpha(float alpha);
    float Alpha();

    std::string text_;
    bool showing_ = false;
    TweenHandle step_;
};

}  // namespace Kelvane
