#pragma once
// A mine entrance standing on a cell in place of its tile and rails. A level has at most two
// mines, the tunnel's two ends (actors/tunnel_ends.h): each mine is an end from the moment it is
// taken from its pool until it goes back, so the ends are always the mines of the board on show.
#include "actors/environment_behaviour.h"
#include "platform/engine/math.h"

namespace Kelvane {
class Engine;
}

namespace Kelvane::Dunmoor {

class MineCell;

class MineBehaviour : public EnvironmentBehaviour {
public:
    // The cell the mine stands on; set by that cell when it places the mine, forgotten when the
    // mine goes back to its pool.
    MineCell* cellRef = nullptr;

    // The cells of the engine's two tunnel ends (TunnelEnds::mineOneRef, mineTwoRef); both mines
    // must be out (std::logic_error otherwise).
    static GridCoord FirstMineIndex(Engine& engine);
    static GridCoord SecondMineIndex(Engine& engine);
    // Nearest cell to the mine, halves to even (2.5 is column 2, 3.5 column 4).
    GridCoord IndexPosition() const;

    void Init(MineCell* cellBehaviourRef) { cellRef = cellBehaviourRef; }
    // Local Euler angles in degrees: the mouth turned towards the rail that leads in.
    void UpdateRotation(Vec3 rotation);

    // Plays "Hide", then lets the cell under the mine play its own hiding.
    void OnEnvironmentHide();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace Kelvane::Dunmoor
