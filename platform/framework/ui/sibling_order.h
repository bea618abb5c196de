#pragma once
// Drawing order among siblings: later children draw on top and are hit first.
namespace Kelvane {

class SceneObject;

// Makes `object` the last child of its parent, keeping its local placement and activation
// (no enable or disable calls result from the move).
void SetAsLastSibling(SceneObject& object);

}  // namespace Kelvane
