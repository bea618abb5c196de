#pragma once
// What a mine stands on: the board cell that placed it. The mine knows the cell only through
// this, so that the pieces need nothing of the board; the cell implements it.
namespace Kelvane::Dunmoor {

class MineCell {
public:
    // The mine above has played its "Hide": the cell shows its own hiding in its place.
    virtual void PlayUnderMineAnimation() = 0;

protected:
    ~MineCell() = default;
};

}  // namespace Kelvane::Dunmoor
