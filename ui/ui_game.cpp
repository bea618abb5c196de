/*
 * Runs the game page: button taps go to the game, hint and level controllers, the move count is
 * polled from the board each update, and up to two tutorial panels are stacked from the top.
 * Whatever shows a panel must end in ArrangeTutorials, which places the panels by which of them
 * are active and by whether play has begun. Widgets left unset are skipped.
 */
#include "ui/ui_game.h"

#include <string>

#include "actors/sound_roles.h"
#include "board/game_controller.h"
#include "board/hint_controller.h"
#include "board/level_controller.h"
#include "platform/engine/scene_object.h"
#include "platform/framework/audio/audio_service.h"
#include "platform/framework/ui/button.h"
#include "platform/framework/ui/graphic.h"
#include "platform/framework/ui/page_controller.h"
#include "platform/framework/ui/rect_transform.h"
#include "ui/ui_level_number_text.h"

namespace Kelvane::Dunmoor {

namespace {

void SetActive(SceneObject* object, bool active) {
    if (object) object->SetActive(active);
}

// A missing button gives a null object, which SetActive ignores, so callers need no check of their
// own.
SceneObject* ObjectOf(Button* button) { return button ? &button->GetSceneObject() : nullptr; }

}  // namespace

// The buttons live below the page's object and go with it, so their handlers never outlive it.
void UIGame::Initialise() {
    if (reloadButton) reloadButton->onClick += Delegate<void()>::Bind<&UIGame::ReloadButton>(this);
    if (skipButton) skipButton->onClick += Delegate<void()>::Bind<&UIGame::SkipLevelButton>(this);
    if (hintButton) hintButton->onClick += Delegate<void()>::Bind<&UIGame::HintButton>(this);
    if (undoButton) undoButton->onClick += Delegate<void()>::Bind<&UIGame::UndoButton>(this);
}

void UIGame::Update() {
    if (!movesText) return;
    const LevelController* board = LevelController::Find(GetEngine());
    const int32_t moves = board ? board->MovesMade() : 0;
    // The label is rewritten only when the count changes. With no board the count reads as 0.
    if (moves == movesShown) return;
    movesShown = moves;
    movesText->text = "Moves " + std::to_string(moves);
}

void UIGame::PlayShowAnimation() {
    UILevelNumberText::Show(GetEngine(), false);
    PageController::OnPageOpened(this);
}

void UIGame::PlayHideAnimation() {
    UILevelNumberText::Hide(GetEngine(), false);
    PageController::OnPageClosed(this);
}

void UIGame::ShowInGameButtons() {
    SetActive(ObjectOf(reloadButton), true);
    SetActive(ObjectOf(skipButton), true);
    SetActive(ObjectOf(hintButton), true);
    SetActive(ObjectOf(undoButton), true);
    if (movesText) movesText->GetSceneObject().SetActive(true);
}

void UIGame::HideInGameButtons() {
    SetActive(ObjectOf(reloadButton), false);
    SetActive(ObjectOf(skipButton), false);
    SetActive(ObjectOf(hintButton), false);
    SetActive(ObjectOf(undoButton), false);
    if (movesText) movesText->GetSceneObject().SetActive(false);
}

void UIGame::ShowGoldTutorialPanel() {
    SetActive(goldTutorialPanel, true);
    ArrangeTutorials();
}

void UIGame::ShowMinesTutorialPanel() {
    SetActive(minesTutorialPanel, true);
    ArrangeTutorials();
}

// Clearing the flag sends the next hint shown back to the menu position. The hidden panels keep
// their last place and scale until they are arranged again.
void UIGame::HideAllTutorials() {
    SetActive(minesTutorialPanel, false);
    SetActive(goldTutorialPanel, false);
    tutorialsInPlay_ = false;
}

void UIGame::KeepTutorialsInPlay(bool gold, bool mines) {
    SetActive(goldTutorialPanel, gold);
    SetActive(minesTutorialPanel, mines);
    // Set before arranging, which reads the flag to choose the position and scale used in play.
    tutorialsInPlay_ = true;
    ArrangeTutorials();
}

void UIGame::ArrangeTutorials() {
    const auto shown = [](const SceneObject* panel) { return panel && panel->ActiveSelf(); };
    // Two hints at full size would reach down over the board of a 9:16 phone.
    const bool both = shown(goldTutorialPanel) && shown(minesTutorialPanel);
    // One reason is enough to shrink, and the scale then applies to both panels alike.
    const bool small = tutorialsInPlay_ || compactMenuTutorials || both;
    const float scale = small ? playTutorialsScale : 1.0f;
    float top = tutorialsInPlay_ ? playTutorialsTop : menuTutorialsTop;
    for (SceneObject* panel : {goldTutorialPanel, minesTutorialPanel}) {
        // A hidden panel takes no room, so the mines hint moves up to the top when the gold one is
        // off.
        if (!panel || !panel->ActiveSelf()) continue;
        RectTransform* rect = panel->GetComponent<RectTransform>();
        if (!rect) continue;
        // Anchored and pivoted at its top centre, so a scale shrinks it towards the top.
        rect->SetLocalScale(Vec3(scale, scale, 1.0f));
        rect->SetAnchoredPosition({0.0f, -top});
        // The next panel starts below this one's scaled height plus the gap. With top 100, height
        // 200, scale 0.5 and gap 20, the first sits at -100 and the second at -220.
        top += rect->Size().y * scale + tutorialsGap;
    }
}

void UIGame::ReloadButton() {
    GameController::ReloadLevel(GetEngine());
    PlayButtonSound();
}

void UIGame::SkipLevelButton() {
    GameController::SkipLevel(GetEngine());
    PlayButtonSound();
}

void UIGame::HintButton() {
    HintController::AskForHint(GetEngine());
    PlayButtonSound();
}

void UIGame::UndoButton() {
    // A tap with nothing to take back, or while a tile slides, does nothing.
    if (LevelController::Undo(GetEngine())) PlayButtonSound();
}

void UIGame::PlayButtonSound() {
    AudioService::Of(GetEngine())
        .PlaySound(GameSounds::Of(GetEngine()).settings.Sound(SoundRole::ButtonClick), 1.0f, 1.0f);
}

}  // namespace Kelvane::Dunmoor
