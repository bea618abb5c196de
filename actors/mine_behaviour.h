#pragma once
// A mine entrance standing on a cell in place of its tile and rails. The first two mine objects
// ever made are the tunnel's two ends; a level has at most two mines and the mine pool hands out
// its objects in creation order, so they are always the mines of the board on show.
#include "actors/environment_behaviour.h"
#include "platform/engine/math.h"

namespace Kelvane::Dunmoor {

class CellBehaviour;

class MineBehaviour : public EnvironmentBehaviour {
public:
    // The first and second mine objects made; each is forgotten only when its object is destroyed.
    static inline MineBehaviour* mineOneRef = nullptr;
    static inline MineBehaviour* mineTwoRef = nullptr;

    // The cell the mine stands on; set by that cell when it places the mine, forgotten when the
    // mine goes back to its pool.
    CellBehaviour* cellRef = nullptr;

    // The cells of the two tunnel ends; both mines must exist (std::logic_error otherwise).
    static GridCoord FirstMineIndex();
    static GridCoord SecondMineIndex();
    // Nearest cell to the mine, halves to even (2.5 is column 2, 3.5 column 4).
    GridCoord IndexPosition() const;

    void Init(CellBehaviour* cellBehaviourRef) { cellRef = cellBehaviourRef; }
    // Local Euler angles in degrees: the mouth turned towards the rail that leads in.
    void UpdateRotation(Vec3 rotation);

    // Plays "Hide", then lets the cell under the mine play its own hiding.
    void OnEnvironmentHide();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace Kelvane::Dunmoor
