#pragma once
// The game pages as the game flow and the board controller ask for them (GamePagesPort): the
// main menu, the game page with its buttons and hints, and the completion page, each shown and
// hidden through the page controller. One per scene, beside the page controller; it registers
// itself with its engine as it wakes and leaves as it goes.
#include "board/game_pages_port.h"
#include "platform/engine/component.h"

namespace Kelvane::Dunmoor {

class GameFlowPages : public Component, public GamePagesPort {
public:
    void ShowMainMenu() override;
    void HideMainMenu() override;
    void ShowGamePage() override;
    void HideGamePage() override;
    void ShowCompletePage() override;
    void HideCompletePage() override;

    void ShowInGameButtons() override;
    void HideInGameButtons() override;
    void HideAllTutorials() override;
    void ShowMinesTutorial() override;
    void ShowGoldTutorial() override;
    void KeepTutorialsInPlay(bool gold, bool mines) override;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Kelvane::Dunmoor
