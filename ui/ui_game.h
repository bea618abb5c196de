#pragma once
// The game page: the reload, skip, undo and hint buttons of play, the moves made, and the gold and
// mines hints. The hints stand in a column under the top of the screen, gold above mines when both
// show: on the menu under its "Tap to play", full size when one shows and small when both do, and
// small in play, where a level that teaches a rule keeps it on screen above the board until the
// level is solved.
#include <cstdint>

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
    Button* hintButton = nullptr;
    Button* undoButton = nullptr;
    // "Moves N": the slides the board has made since the level was loaded, undone ones taken off.
    TextLabel* movesText = nullptr;
    // The count the label shows, so that a frame with no move writes no text.
    int32_t movesShown = 0;
    SceneObject* goldTutorialPanel = nullptr;
    SceneObject* minesTutorialPanel = nullptr;

    // Where the hints stand, in layout units down from the top edge; set in the scene.
    float menuTutorialsTop = 0.0f;
    float playTutorialsTop = 0.0f;
    float tutorialsGap = 16.0f;
    // The size of a hint in play, against its size on the menu.
    float playTutorialsScale = 0.7f;
    // A short screen (landscape) shows the menu's hints small too, to leave room for the board.
    bool compactMenuTutorials = false;

    void Initialise() override;
    void PlayShowAnimation() override;
    void PlayHideAnimation() override;

    void ShowInGameButtons();
    void HideInGameButtons();
    // Each adds its hint to those shown, on the menu: a level with gold and mines shows both.
    void ShowGoldTutorialPanel();
    void ShowMinesTutorialPanel();
    void HideAllTutorials();
    // Play has begun: only the hints of the rules the level teaches stay, small.
    void KeepTutorialsInPlay(bool gold, bool mines);
    // Places the shown hints again (after a change of the screen's shape).
    void ArrangeTutorials();

    // The buttons' handlers.
    void ReloadButton();
    void SkipLevelButton();
    void HintButton();
    void UndoButton();

protected:
    // The moves label follows the board, whichever way its history changes (a move, an undo, a
    // resumed board, a new level).
    void Update() override;

private:
    void PlayButtonSound();

    bool tutorialsInPlay_ = false;
};

}  // namespace Kelvane::Dunmoor
