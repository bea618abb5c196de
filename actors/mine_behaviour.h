#pragma once
// A mine entrance standing on a cell in place of its tile and rails. Appearing, hiding, turning
// and the tunnel's two static ends are added with the rest of the board pieces.
#include "platform/engine/component.h"

namespace Kelvane::Dunmoor {

class CellBehaviour;

class MineBehaviour : public Component {
public:
    // The cell the mine stands on; set by that cell when it places the mine.
    CellBehaviour* cellRef = nullptr;

    void Init(CellBehaviour* cellBehaviourRef) { cellRef = cellBehaviourRef; }
};

}  // namespace Kelvane::Dunmoor
