#pragma once
// The game's state as one JSON object: what the player could tell from the screen, in numbers.
// The play tool prints it, the tests read it and the browser build will expose it, so all three
// agree on what "the game is in the menu at level 3 with 40 coins" means.
//
//   {"levelIndex": 2, "levelNumber": 3, "coins": 40, "phase": "menu",
//    "pages": ["UIMainMenu", "UIGame"],
//    "board": {"size": {"x": 3, "z": 4}, "items": [[1, 2, 2, 3], ...], "hole": {"x": 0, "z": 1},
//              "refusals": 1, "lastRefusal": {"hole": {"x": 0, "z": 1}, "direction": {"x": 1, "z": 0},
//                                             "edge": true}},
//    "moves": 3, "par": 2,
//    "buttons": [{"name": "tapToPlay", "label": "", "x": 0, "y": 0, "w": 540, "h": 960}, ...],
//    "frame": 120, "gameTime": 2.0, "extraProps": [[0, 1, 0, 0], ...],
//    "cart": {"x": 1.0, "z": -3.0, "active": true, "riding": false},
//    "store": {"selected": "environment.meadow", "open": false}, "header": "LEVEL 3",
//    "ad": {"type": "rewarded", "secondsLeft": 3.5},
//    "messages": ["Network error. Please try again later"],
//    "tutorials": ["goldTutorialPanel", "minesTutorialPanel"],
//    "hint": {"tile": {"x": 2, "z": 1}, "swipe": "left", "free": false}, "tutorial": false,
//    "replaying": false,
//    "levels": [{"stars": 3, "best": 2, "locked": false}, {"stars": 0, "best": 0, "locked": false},
//               {"stars": 0, "best": 0, "locked": true}, ...],
//    "solve": {"levelNumber": 1, "moves": 2, "par": 2, "stars": 3, "reward": 10, "replay": false}}
//
// phase: "menu" (the board waits for the first touch), "play" (it takes swipes), "sliding" (a
// tile is on its way) or "completing" (the solved board's sequence runs); "loading" until the
// first board is built, when "board" is null too. Board arrays are one
// per column, bottom row first, with the level files' numbers. refusals counts the swipes in play
// that could move nothing since the board was loaded (each bumped the board), lastRefusal is the
// latest (null before one): the hole then, the swipe as a unit step, and whether the hole stood at
// the board's edge with nothing behind it. moves are the slides of the level on the board (undone
// ones taken off), par the fewest that solve it (0 when unknown); both null before a board.
// Buttons are the interactable
// widgets of the pages being drawn that a finger could hit now, in drawing order, each as the
// screen-pixel rectangle (origin at the lower left) of its part on the screen and inside its
// scroll area or mask; a tap at the centre of that rectangle reaches it. A widget scrolled out
// of view, still off the screen, or covered by a page or an ad drawn over it is not listed.
// store.selected is the unique id of the Environment product in use (null until the store
// starts), store.open whether the store's page is shown. header is the words at the top of the
// screen: the level number ("LEVEL 3"), the store's name while the store is open, or null. ad is
// the test ad on the screen (null when none): its type ("banner", "interstitial", "rewarded" or
// "appOpen"; a full-screen ad wins over the banner when both show) and, for a rewarded video, the
// seconds of its countdown still to run (0 otherwise). While a full-screen ad shows nothing
// beneath takes a touch, so its close button (adCloseButton) is the only button listed. messages
// are the texts of the floating messages shown so far in this run, in order. tutorials are the
// rule hints on the screen while the game page shows, gold above mines. hint is the arrow on the board (null while none shows): the tile it stands on, which should move,
// and the swipe that moves it towards the hole; free is true for the first level's tutorial, which
// shows the first swipe until the first move, false for a hint paid for with coins or a video.
// tutorial is true while the first level's tutorial is on: its board from the first showing until
// the completion, with the start and the finish flagged (its arrow only until the first move).
// replaying says whether the board holds a level
// chosen on the level map before the current one (its solve keeps the current level). levels has
// one entry per level of the play order, first to last: the stars of its best solve (0 before
// one, else 1 to 3: 3 at par, 2 up to par + max(2, par / 2) moves, 1 beyond), the fewest moves
// of a solve (0 before one), and whether it is locked (after the current level). solve is the
// last level solved in this run (null before one), from the frame it was solved on: its number,
// the moves, the par, the stars they earn, the coins it pays and whether it was a replay. Fields are only ever added,
// never renamed, and they come in the order shown.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/framework/json.h"
#include "platform/framework/ui/screen_rect.h"

namespace Kelvane {
class Engine;
class FloatingMessage;
class PointerTarget;
}  // namespace Kelvane

namespace Kelvane::Dunmoor {

// Keeps the texts of the floating messages shown in this run, for the state's "messages". It
// watches the message from outside (a new text, the message appearing, or it coming back while
// it fades); the same text shown again while it is still fully shown counts once. On the root
// canvas's object, which is always active, while the message's own object comes and goes.
class ShownMessages : public Component {
public:
    FloatingMessage* message = nullptr;  // set in the scene

    // Up to date at the moment of the call.
    const std::vector<std::string>& Texts();

protected:
    void Update() override { Watch(); }

private:
    void Watch();

    std::vector<std::string> texts_;
    bool wasShowing_ = false;
    std::string lastText_;
    float lastAlpha_ = 0.0f;
};

Json GameState(Engine& engine);

// A widget of the state's "buttons": what a finger could hit now, and the part of the screen where.
struct ShownButton {
    PointerTarget* target = nullptr;
    ScreenRect rect;
};
// Up to date at the moment of the call, in drawing order; valid until the interface next changes.
std::vector<ShownButton> ShownButtons(Engine& engine);

// The state's "phase" alone, without building the rest.
std::string_view GamePhase(Engine& engine);

}  // namespace Kelvane::Dunmoor
