#pragma once
// What the game flow and the board controller ask of the game's pages: the main menu, the game
// page with its in-game buttons and hints, and the completion page. The pages sit above the
// board, so the board names only what it needs done; the pages' side of the scene implements
// it and registers the implementation with the scene it belongs to.
//
//   class FlowPages : public Component, public GamePagesPort { ... };
//   void FlowPages::Awake()     { GamePagesPort::Register(GetEngine(), *this); }
//   void FlowPages::OnDestroy() { GamePagesPort::Unregister(GetEngine(), *this); }
//
//   if (GamePagesPort* pages = GamePagesPort::Find(engine)) pages->ShowMainMenu();
//
// A scene without pages (the board's own tests) has none registered: the board then plays on
// with nothing shown, as it would with the pages missing from the page controller.
#include "platform/engine/engine.h"
#include "platform/engine/scene_instances.h"

namespace Kelvane::Dunmoor {

class GamePagesPort {
public:
    virtual ~GamePagesPort() = default;

    virtual void ShowMainMenu() = 0;
    // Without an animation callback: the menu goes as its page hides it.
    virtual void HideMainMenu() = 0;
    virtual void ShowGamePage() = 0;
    virtual void HideGamePage() = 0;
    // The completion page counts up and pays the level's reward as it shows.
    virtual void ShowCompletePage() = 0;
    virtual void HideCompletePage() = 0;

    // The game page's reload and skip buttons, and the hints it shows over a new board.
    virtual void ShowInGameButtons() = 0;
    virtual void HideInGameButtons() = 0;
    virtual void HideAllTutorials() = 0;
    virtual void ShowMinesTutorial() = 0;
    virtual void ShowGoldTutorial() = 0;
    // Once play begins: the hints of the rules this level teaches stay on screen, the others go.
    virtual void KeepTutorialsInPlay(bool gold, bool mines) = 0;

    // The pages of the scene `engine` runs, or nullptr.
    static GamePagesPort* Find(Engine& engine) { return SceneInstances::Of(engine).Find<GamePagesPort>(); }
    static void Register(Engine& engine, GamePagesPort& pages) { SceneInstances::Of(engine).Register(pages); }
    static void Unregister(Engine& engine, GamePagesPort& pages) { SceneInstances::Of(engine).Unregister(pages); }
};

}  // namespace Kelvane::Dunmoor
