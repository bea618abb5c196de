/*
 * Forwards each pointer press to GameController as a tap on its engine.
 */
#include "board/tap_to_play_button.h"

#include "board/game_controller.h"

namespace Kelvane::Dunmoor {

void TapToPlayButton::OnPointerDown() { GameController::OnTapPerformed(GetEngine()); }

}  // namespace Kelvane::Dunmoor
