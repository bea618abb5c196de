#pragma once
// The board's four shared materials and their fades between the live skin's colours: in when a
// level has been built, out when it is solved. Every cell and ground strip draws with these
// materials, so a fade costs three material writes per frame whatever the board's size. Fades are
// routines on the controller, one step per frame; they are never cancelled, and two that overlap
// both write until each ends.
#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/delegate.h"
#include "platform/engine/math.h"
#include "platform/engine/routine.h"

namespace Kelvane {
class Material;
}

namespace Kelvane::Dunmoor {

class ColorsController : public Component {
public:
    static inline ColorsController* instance = nullptr;

    // Set in the scene.
    std::shared_ptr<Material> groundMaterial;
    std::shared_ptr<Material> pathCellMaterial;
    std::shared_ptr<Material> staticCellMaterial;
    std::shared_ptr<Material> invisibleCellMaterial;

    // The live skin's colours (LevelController::EnvironmentSkin), read at every use;
    // std::logic_error when there is no skin.
    static Color GroundColor();
    static Color PathColor();
    static Color StaticColor();

    // Each needs a controller (std::logic_error otherwise) and a live skin.
    // The cells grow out of the ground colour over `time` seconds; then `onComplete` (may be empty).
    static void AppearingAnimation(float time, Callback onComplete);
    // The cells sink back into the ground colour over `time` seconds.
    static void HideAnimation(float time);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static ColorsController& Instance();

    Routine AppearingRoutine(float time, Callback onComplete);
    Routine HideRoutine(float time);
};

}  // namespace Kelvane::Dunmoor
