#pragma once
// The board's four shared materials and their fades between the live skin's colours: in when a
// level has been built, out when it is solved. Every cell and ground strip draws with these
// materials, so a fade costs three material writes per frame whatever the board's size. Fades are
// routines on the controller, one step per frame; they are never cancelled, and two that overlap
// both write until each ends. The scene has one controller, found through its engine:
//
//   ColorsController::Of(engine).AppearingAnimation(0.2f, [] { /* the board is in */ });
#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/delegate.h"
#include "platform/engine/math.h"
#include "platform/engine/routine.h"

namespace Kelvane {
class Engine;
class Material;
}  // namespace Kelvane

namespace Kelvane::Dunmoor {

class ColorsController : public Component {
public:
    // The scene's controller: std::logic_error when it has none (Of), nullptr (Find).
    static ColorsController& Of(Engine& engine);
    static ColorsController* Find(Engine& engine);

    // Set in the scene.
    std::shared_ptr<Material> groundMaterial;
    std::shared_ptr<Material> pathCellMaterial;
    std::shared_ptr<Material> staticCellMaterial;
    std::shared_ptr<Material> invisibleCellMaterial;

    // The colours of the scene's live skin (EnvironmentSkinBehavior::Live), read at every use;
    // std::logic_error when there is no skin.
    Color GroundColor() const;
    Color PathColor() const;
    Color StaticColor() const;

    // Each needs a live skin.
    // The cells grow out of the ground colour over `time` seconds; then `onComplete` (may be empty).
    void AppearingAnimation(float time, Callback onComplete);
    // The cells sink back into the ground colour over `time` seconds.
    void HideAnimation(float time);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Routine AppearingRoutine(float time, Callback onComplete);
    Routine HideRoutine(float time);
};

}  // namespace Kelvane::Dunmoor
