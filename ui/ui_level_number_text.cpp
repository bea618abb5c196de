/*
 * Keeps the scene's level label in step with the played level and pops it in and out for the
 * pages. The component registers itself on Awake, which is how the static Show and Hide reach it
 * through the engine. While enabled it listens for level changes and rewrites its text.
 * IsDisplayed makes repeated calls to Show or Hide harmless.
 */
#include "ui/ui_level_number_text.h"

#include <string>

#include "board/game_controller.h"
#include "platform/engine/scene_instances.h"
#include "platform/engine/scene_object.h"
#include "platform/framework/ui/graphic.h"
#include "platform/framework/ui/scalable_object.h"

namespace Kelvane::Dunmoor {

namespace {

constexpr float kPopMultiplier = 1.05f;
constexpr float kPopDuration = 0.5f;

}  // namespace

UILevelNumberText& UILevelNumberText::Of(Engine& engine) {
    return SceneInstances::Of(engine).Get<UILevelNumberText>("UILevelNumberText");
}

UILevelNumberText* UILevelNumberText::Find(Engine& engine) {
    return SceneInstances::Of(engine).Find<UILevelNumberText>();
}

void UILevelNumberText::Awake() {
    SceneInstances::Of(GetEngine()).Register(*this);
    levelNumberText = GetSceneObject().GetComponent<TextLabel>();
}

// Fills the text once at the start, since level changes raised before OnEnable subscribed never
// reached this label.
void UILevelNumberText::Start() { UpdateLevelNumber(); }

void UILevelNumberText::OnEnable() {
    GameController::OnLevelChanged(GetEngine()) += Delegate<void()>::Bind<&UILevelNumberText::UpdateLevelNumber>(this);
}

// Binds the same method and object as OnEnable, so the subscription taken there is the one
// removed.
void UILevelNumberText::OnDisable() {
    GameController::OnLevelChanged(GetEngine()) -= Delegate<void()>::Bind<&UILevelNumberText::UpdateLevelNumber>(this);
}

void UILevelNumberText::OnDestroy() { SceneInstances::Of(GetEngine()).Unregister(*this); }

void UILevelNumberText::UpdateLevelNumber() {
    if (!levelNumberText) return;
    std::string label = LEVEL_LABEL;
    // The index counts from zero and the label from one: index 4 gives "LEVEL 5". The 3 is the
    // length of "{0}".
    label.replace(label.find("{0}"), 3, std::to_string(GameController::PlayedLevelIndex(GetEngine()) + 1));
    levelNumberText->text = std::move(label);
}

void UILevelNumberText::Show(Engine& engine, bool immediately) {
    UILevelNumberText* label = Find(engine);
    if (!label || label->IsDisplayed) return;
    label->IsDisplayed = true;
    if (label->levelNumberText) label->levelNumberText->SetEnabled(true);
    if (ScalableObject* scalable = label->UIScalableObject()) scalable->Show(immediately, kPopMultiplier, kPopDuration);
}

void UILevelNumberText::Hide(Engine& engine, bool immediately) {
    UILevelNumberText* label = Find(engine);
    if (!label || !label->IsDisplayed) return;
    if (immediately) label->IsDisplayed = false;
    // Looked up again when the hide ends: the scalable may outlive the label.
    auto hidden = [&engine] {
        UILevelNumberText* shown = Find(engine);
        if (!shown) return;
        shown->IsDisplayed = false;
        if (shown->levelNumberText) shown->levelNumberText->SetEnabled(false);
    };
    // Without a scalable there is nothing to animate, so the text goes off at once, even for a
    // hide that was not asked to be immediate.
    if (ScalableObject* scalable = label->UIScalableObject())
        scalable->Hide(immediately, kPopMultiplier, kPopDuration, hidden);
    else hidden();
}

}  // namespace Kelvane::Dunmoor
