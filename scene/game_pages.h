#pragma once
// The game's interface, built into an engine as an authored scene would hold it: a root
// canvas laid out at 1080 x 1920 (portrait) and the pointer router serving it; the page
// controller with the main menu, game, completion, level map and store pages (each with its own canvas
// and pointer receiver, so the controller switches its drawing and input); the "LEVEL N" label;
// the settings panel, the loading screen, the floating message and the tap-to-play surface
// that covers the main menu behind its buttons.
//
// Called inside an open Engine::BuildScope, before the controllers that look the pages up are
// made; the pages are wired but not initialised (the game controller does that).
//
//   Engine::BuildScope build(engine);
//   GamePages pages = BuildGamePages(engine, {.developerMode = true});
//   ... controllers ...
//   build.Close();
#include <cstdint>

namespace Kelvane {
class Canvas;
class Engine;
class FloatingMessage;
class LoadingScreen;
class PageController;
class PointerRouter;
class SettingsPanel;
}  // namespace Kelvane

namespace Kelvane::Store {
class UIStorePage;
}

namespace Kelvane::Dunmoor {

class TapToPlayButton;
class UIComplete;
class UIGame;
class UILevelMap;
class UILevelNumberText;
class UIMainMenu;

struct GamePagesOptions {
    // The developer level buttons exist always; they are active only in developer mode.
    bool developerMode = false;
    // The level map has a button for each level of the play order.
    int32_t levelsCount = 0;
};

struct GamePages {
    Canvas* canvas = nullptr;
    PointerRouter* router = nullptr;
    PageController* pageController = nullptr;
    UIMainMenu* mainMenu = nullptr;
    UIGame* game = nullptr;
    UIComplete* complete = nullptr;
    UILevelMap* levelMap = nullptr;
    // The main menu's store button opens it; the two are built together, so neither is ever
    // there without the other.
    Store::UIStorePage* store = nullptr;
    UILevelNumberText* levelNumber = nullptr;
    SettingsPanel* settingsPanel = nullptr;
    LoadingScreen* loadingScreen = nullptr;
    FloatingMessage* floatingMessage = nullptr;
    TapToPlayButton* tapToPlay = nullptr;
};

GamePages BuildGamePages(Engine& engine, const GamePagesOptions& options = {});

}  // namespace Kelvane::Dunmoor
