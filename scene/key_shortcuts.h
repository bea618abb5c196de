#pragma once
// The keys that press a button: Enter the main menu's "Tap to play", Escape what closes the top page
// or ad (a shown test ad's close button, the store's or the level map's close button), R the game page's reload, Z and
// Backspace its undo, H its hint. A key presses the first of its buttons that a finger could hit now
// (scene/game_state.h), as a tap on it would, so it does nothing where a tap could not reach the
// button: under a full-screen ad, behind a page, before a rewarded video shows its close. The arrows
// and W, A, S, D are swipes, taken by the board's swipe detector (board/swipe.h) under the rules of a
// drag.
#include <span>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/keys.h"

namespace Kelvane::Dunmoor {

class KeyShortcuts : public Component {
public:
    // The buttons a key presses, first choice first; empty for a swipe key and an unbound one.
    static std::span<const std::string_view> ButtonsOf(Key key);
    // The key does something in the game (a swipe or a button): the web page keeps the browser's
    // own use of every other key.
    static bool Handles(Key key);

protected:
    void Update() override;
};

}  // namespace Kelvane::Dunmoor
