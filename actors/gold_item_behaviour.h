#pragma once
// A gold bar standing on a cell. When the cart touches it, it plays "Collect", waits until the
// cart has passed its closest point and then rides on with the cart.
#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/routine.h"

namespace Kelvane {
class Animator;
class Collider;
class Transform;
}  // namespace Kelvane

namespace Kelvane::Dunmoor {

class GoldItemBehaviour : public Component {
public:
    void HighlightItem();

    // Only an object tagged "Player" picks the bar up.
    void OnContactEnter(Collider& other) override;

protected:
    void Awake() override;

private:
    Routine PickUpRoutine(Transform& player);

    Animator* animator = nullptr;
    int32_t collectParameter = 0;
    int32_t highlightParameter = 0;
};

}  // namespace Kelvane::Dunmoor
