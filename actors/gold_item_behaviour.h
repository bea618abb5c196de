#pragma once
// A gold bar standing on a cell. The pick-up by the cart is added with the rest of the board pieces.
#include <cstdint>

#include "platform/engine/component.h"

namespace Kelvane {
class Animator;
}

namespace Kelvane::Dunmoor {

class GoldItemBehaviour : public Component {
public:
    void HighlightItem();

protected:
    void Awake() override;

private:
    Animator* animator = nullptr;
    int32_t collectParameter = 0;
    int32_t highlightParameter = 0;
};

}  // namespace Kelvane::Dunmoor
