/*
 * Plays a message in two timed steps, a delay and then a fade, both kept in turn in step_. Show
 * can interrupt either one and start over, and the end of the fade clears the showing flag and
 * deactivates the object.
 */
#include "platform/framework/ui/floating_message.h"

#include <utility>

#include "platform/engine/scene_object.h"
#include "platform/framework/ui/fade_group.h"
#include "platform/framework/ui/graphic.h"

namespace Kelvane {

TextLabel* FloatingMessage::Label() { return label ? label : GetSceneObject().GetComponent<TextLabel>(); }
FadeGroup* FloatingMessage::Group() { return fadeGroup ? fadeGroup : GetSceneObject().GetComponent<FadeGroup>(); }

void FloatingMessage::SetAlpha(float alpha) {
    // A fade group takes precedence over the label, and Alpha reads in the same order, so the fade
    // starts from the value set here.
    if (FadeGroup* group = Group()) group->alpha = alpha;
    else if (TextLabel* text = Label()) text->SetAlpha(alpha);
}

float FloatingMessage::Alpha() {
    if (FadeGroup* group = Group()) return group->alpha;
    if (TextLabel* text = Label()) return text->Alpha();
    return 0.0f;
}

void FloatingMessage::Show(std::string text) {
    text_ = std::move(text);
    showing_ = true;
    // Otherwise the previous message's delay or fade could go on and hide the new one.
    step_.Kill();
    GetSceneObject().SetActive(true);
    if (TextLabel* shown = Label()) shown->text = text_;
    SetAlpha(1.0f);
    TweenService& tweens = TweenService::Of(GetEngine());
    step_ = tweens.DelayedCall(
        displayDuration,
        [this, &tweens] {
            // The fade replaces the finished delay in step_, so a later Show kills the fade.
            step_ = tweens.Fade([this] { return Alpha(); }, [this](float a) { SetAlpha(a); }, 0.0f, fadeDuration)
                        .SetTime(TweenTime::Unscaled)
                        .LinkTo(GetSceneObject())
                        .OnComplete([this] {
                            showing_ = false;
                            GetSceneObject().SetActive(false);
                        });
        },
        TweenTime::Unscaled);
    step_.LinkTo(GetSceneObject());
}

}  // namespace Kelvane
