#pragma once
// The rail piece of a cell or of a lead-in/lead-out track: shows one rail shape, turned. It pops
// in whenever it is enabled and hides once when the board's pieces are sent away at the end of a
// level (BoardEvents::OnDisableEnvironment).
#include <cstdint>

#include "level/cell_types.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace Kelvane {
class Animator;
class SceneObject;
class Transform;
}  // namespace Kelvane

namespace Kelvane::Dunmoor {

class RailsBehaviour : public Component {
public:
    // The four shape children; set in the template.
    SceneObject* cross3Ref = nullptr;
    SceneObject* cross4Ref = nullptr;
    SceneObject* straightRef = nullptr;
    SceneObject* turnRef = nullptr;

    Rails CurrentRailsType() const { return currentRailsType; }

    // Shows `railsType` turned to `rotation` (world Euler degrees) and keeps the parent.
    RailsBehaviour& Init(Rails railsType, Vec3 rotation);
    // The same after re-parenting under `parrent` (nullptr: the scene root), keeping the world position.
    RailsBehaviour& Init(Rails railsType, Vec3 rotation, Transform* parrent);
    // None shows nothing and leaves the rotation as it was.
    void Init(Rails railsType, Vec3 rotation, Transform* parrent, bool reinitParrent);

    void ActivateRailsGraphics(Rails railsType);
    void DeactivateRailsGraphics();

    // Plays "Hide" and stops listening, so a second raise of the event finds it gone.
    void Hide();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Animator* animator = nullptr;
    int32_t appearingParameter = 0;
    int32_t hideParameter = 0;
    Rails currentRailsType = Rails::None;
};

}  // namespace Kelvane::Dunmoor
