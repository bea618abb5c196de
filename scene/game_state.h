#pragma once
// The game's state as one JSON object: what the player could tell from the screen, in numbers.
// The play tool prints it, the tests read it and the browser build will expose it, so all three
// agree on what "the game is in the menu at level 3 with 40 coins" means.
//
//   {"levelIndex": 2, "levelNumber": 3, "coins": 40, "phase": "menu",
//    "pages": ["UIMainMenu", "UIGame"],
//    "board": {"size": {"x": 3, "z": 4}, "items": [[1, 2, 2, 3], ...], "hole": {"x": 0, "z": 1}},
//    "buttons": [{"name": "tapToPlay", "label": "", "x": 0, "y": 0, "w": 540, "h": 960}, ...],
//    "frame": 120, "gameTime": 2.0, "extraProps": [[0, 1, 0, 0], ...],
//    "cart": {"x": 1.0, "z": -3.0, "active": true, "riding": false},
//    "store": {"selected": "environment.meadow", "open": false}}
//
// phase: "menu" (the board waits for the first touch), "play" (it takes swipes), "sliding" (a
// tile is on its way) or "completing" (the solved board's sequence runs); "loading" until the
// first board is built, when "board" is null too. Board arrays are one
// per column, bottom row first, with the level files' numbers. Buttons are the interactable
// widgets of the pages being drawn, in drawing order, as screen-pixel rectangles with the
// origin at the lower left. store.selected is the unique id of the Environment product in use
// (null until the store starts), store.open whether the store's page is shown. Fields are only
// ever added, never renamed.
#include <string_view>

#include <nlohmann/json.hpp>

namespace Kelvane {
class Engine;
}

namespace Kelvane::Dunmoor {

nlohmann::json GameState(Engine& engine);

// The state's "phase" alone, without building the rest.
std::string_view GamePhase();

}  // namespace Kelvane::Dunmoor
