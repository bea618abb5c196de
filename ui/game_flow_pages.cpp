/*
 * Turns each request of the pages port into a call on the page controller. Whole pages are shown
 * and hidden by page type, while buttons and hints go to the game page itself, looked up afresh on
 * every call. Calls reach this object through the port only between Awake, which registers it, and
 * OnDestroy, which unregisters it.
 */
#include "ui/game_flow_pages.h"

#include "platform/framework/ui/page_controller.h"
#include "ui/ui_complete.h"
#include "ui/ui_game.h"
#include "ui/ui_main_menu.h"

namespace Kelvane::Dunmoor {

void GameFlowPages::Awake() {
    SkipUpdates();
    GamePagesPort::Register(GetEngine(), *this);
}

void GameFlowPages::OnDestroy() { GamePagesPort::Unregister(GetEngine(), *this); }

void GameFlowPages::ShowMainMenu() { PageController::ShowPage<UIMainMenu>(GetEngine()); }
void GameFlowPages::HideMainMenu() { PageController::HidePage<UIMainMenu>(GetEngine()); }
void GameFlowPages::ShowGamePage() { PageController::ShowPage<UIGame>(GetEngine()); }
void GameFlowPages::HideGamePage() { PageController::HidePage<UIGame>(GetEngine()); }
void GameFlowPages::ShowCompletePage() { PageController::ShowPage<UIComplete>(GetEngine()); }
void GameFlowPages::HideCompletePage() { PageController::HidePage<UIComplete>(GetEngine()); }

// No page pointer is kept between calls, so none can go stale. When the lookup finds no game page,
// this request and the hint requests below are dropped silently.
void GameFlowPages::ShowInGameButtons() {
    if (UIGame* game = PageController::GetPage<UIGame>(GetEngine())) game->ShowInGameButtons();
}

void GameFlowPages::HideInGameButtons() {
    if (UIGame* game = PageController::GetPage<UIGame>(GetEngine())) game->HideInGameButtons();
}

void GameFlowPages::HideAllTutorials() {
    if (UIGame* game = PageController::GetPage<UIGame>(GetEngine())) game->HideAllTutorials();
}

void GameFlowPages::ShowMinesTutorial() {
    if (UIGame* game = PageController::GetPage<UIGame>(GetEngine())) game->ShowMinesTutorialPanel();
}

void GameFlowPages::KeepTutorialsInPlay(bool gold, bool mines) {
    if (UIGame* game = PageController::GetPage<UIGame>(GetEngine())) game->KeepTutorialsInPlay(gold, mines);
}

void GameFlowPages::ShowGoldTutorial() {
    if (UIGame* game = PageController::GetPage<UIGame>(GetEngine())) game->ShowGoldTutorialPanel();
}

}  // namespace Kelvane::Dunmoor
