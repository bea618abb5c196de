/*
 * Takes the overlay away once, when the game reports that it is ready. Awake registers the
 * component so that MarkGameAsReady can find it through the engine. Ready then lets input through
 * and either fades the group to 0 or skips the fade, and both ways end in Finish.
 */
#include "platform/framework/loading/loading_screen.h"

#include "platform/engine/engine.h"
#include "platform/engine/scene_instances.h"
#include "platform/engine/scene_object.h"
#include "platform/framework/ui/fade_group.h"

namespace Kelvane {

LoadingScreen& LoadingScreen::Of(Engine& engine) {
    return SceneInstances::Of(engine).Get<LoadingScreen>("LoadingScreen");
}

LoadingScreen* LoadingScreen::Find(Engine& engine) { return SceneInstances::Of(engine).Find<LoadingScreen>(); }

void LoadingScreen::MarkGameAsReady(Engine& engine) {
    if (LoadingScreen* screen = Find(engine)) screen->Ready();
}

void LoadingScreen::Awake() { SceneInstances::Of(GetEngine()).Register(*this); }

void LoadingScreen::OnDestroy() { SceneInstances::Of(GetEngine()).Unregister(*this); }

FadeGroup* LoadingScreen::Group() { return fadeGroup ? fadeGroup : GetSceneObject().GetComponent<FadeGroup>(); }

void LoadingScreen::Ready() {
    if (ready_) return;
    ready_ = true;
    FadeGroup* group = Group();
    if (group) {
        // Presses go through to the game while the overlay fades.
        group->interactable = false;
        group->blocksRaycasts = false;
    }
    // Without a group, a duration or an active object no fade can be seen, so the overlay goes at
    // once.
    if (!group || fadeDuration <= 0.0f || !GetSceneObject().ActiveInHierarchy()) {
        Finish();
        return;
    }
    fade_ = TweenService::Of(GetEngine())
                .Fade([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 0.0f, fadeDuration)
                .SetTime(TweenTime::Unscaled)
                .LinkTo(GetSceneObject())
                .OnComplete([this] { Finish(); });
}

void LoadingScreen::Finish() {
    // Set before the event, so a listener of OnHidden that asks IsHidden gets true.
    hidden_ = true;
    GetSceneObject().SetActive(false);
    OnHidden.Invoke();
}

}  // namespace Kelvane
