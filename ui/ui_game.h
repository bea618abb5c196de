#pragma once
// The game page: the reload, skip and undo buttons of play, the moves made, and the gold and mines
// hints.
#include "platform/framework/ui/ui_page.h"

namespace Kelvane {
class Button;
class SceneObject;
class TextLabel;
}  // namespace Kelvane

namespace Kelvane::Dunmoor {

class UIGame : public UIPage {
public:
    // Set in the scene; the buttons and panels live below the page's object.
    Button* reloadButton = nullptr;
    Button* skipButton = nullptr;
    Button* undoButton = nullptr;
    // "Moves N": the slides the board has made since the level was loaded, undone ones taken off.
    TextLabel* movesText = nullptr;
    SceneObject* goldTutorialPanel = nullptr;
    SceneObject* minesTutorialPanel = nullptr;

    void Initialise() override;
    void PlayShowAnimation() override;
    void PlayHideAnimation() override;

    void ShowInGameButtons();
    void HideInGameButtons();
    // The gold hint wins over the mines hint: a level with both shows only the gold one.
    void ShowGoldTutorialPanel();
    void ShowMinesTutorialPanel();
    void HideAllTutorials();

    // The buttons' handlers.
    void ReloadButton();
    void SkipLevelButton();
    void UndoButton();

protected:
    // The moves label follows the board, whichever way its history changes (a move, an undo, a
    // resumed board, a new level).
    void Update() override;

private:
    void PlayButtonSound();
};

}  // namespace Kelvane::Dunmoor
