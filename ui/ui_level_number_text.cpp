/*
 * Keeps one current label in static state, so pages can show or hide it without holding a pointer
 * to it. Awake registers the label, Start writes the first number, and the level-change
 * subscription lasts from OnEnable to OnDisable. Show and Hide use IsDisplayed to ignore repeated
 * requests.
 */
#include "ui/ui_level_number_text.h"

#include <string>

#include "board/game_controller.h"
#include "platform/engine/scene_object.h"
#include "platform/framework/ui/graphic.h"
#include "platform/framework/ui/scalable_object.h"

namespace Kelvane::Dunmoor {

namespace {

constexpr float kPopMultiplier = 1.05f;
constexpr float kPopDuration = 0.5f;

}  // namespace

UILevelNumberText::~UILevelNumberText() { Forget(); }

void UILevelNumberText::Awake() {
    instance = this;
    levelNumberText = GetSceneObject().GetComponent<TextLabel>();
    // A label of an earlier scene may have been left shown.
    IsDisplayed = false;
}

void UILevelNumberText::Start() { UpdateLevelNumber(); }

void UILevelNumberText::OnEnable() {
    GameController::OnLevelChanged += Delegate<void()>::Bind<&UILevelNumberText::UpdateLevelNumber>(this);
}

void UILevelNumberText::OnDisable() {
    GameController::OnLevelChanged -= Delegate<void()>::Bind<&UILevelNumberText::UpdateLevelNumber>(this);
}

void UILevelNumberText::OnDestroy() { Forget(); }

void UILevelNumberText::Forget() {
    // Runs from both OnDestroy and the destructor, so the second call finds nothing to clear. A
    // label already replaced by a later Awake must not wipe its successor's state.
    if (instance != this) return;
    instance = nullptr;
    levelNumberText = nullptr;
    IsDisplayed = false;
}

void UILevelNumberText::UpdateLevelNumber() {
    if (!levelNumberText) return;
    std::string label = LEVEL_LABEL;
    // LEVEL_LABEL must contain "{0}", since replace throws when find fails. The index counts from
    // zero: index 0 gives "LEVEL 1".
    label.replace(label.find("{0}"), 3, std::to_string(GameController::CurrentLevelIndex() + 1));
    levelNumberText->text = std::move(label);
}

void UILevelNumberText::Show(bool immediately) {
    if (!instance || IsDisplayed) return;
    IsDisplayed = true;
    if (levelNumberText) levelNumberText->SetEnabled(true);
    if (ScalableObject* scalable = UIScalableObject()) scalable->Show(immediately, kPopMultiplier, kPopDuration);
}

void UILevelNumberText::Hide(bool immediately) {
    if (!instance || !IsDisplayed) return;
    if (immediately) IsDisplayed = false;
    // Captures nothing and reads the statics when called, so after Forget it finds a null label
    // and skips it.
    auto hidden = [] {
        IsDisplayed = false;
        if (levelNumberText) levelNumberText->SetEnabled(false);
    };
    if (ScalableObject* scalable = UIScalableObject())
        scalable->Hide(immediately, kPopMultiplier, kPopDuration, hidden);
    else hidden();
}

}  // namespace Kelvane::Dunmoor
