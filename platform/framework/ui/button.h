#pragma once
// A button: a click calls every handler of onClick, in subscription order.
//
//   reloadButton->onClick += Delegate<void()>::Bind<&UIGame::ReloadButton>(this);
#include "platform/engine/multicast_event.h"
#include "platform/framework/ui/pointer_target.h"

namespace Kelvane {

class Button : public PointerTarget {
public:
    // Off: the button ignores clicks (it still catches presses, so nothing beneath gets them).
    bool interactable = true;
    MulticastEvent<> onClick;

    bool IsInteractable() const override { return interactable && PointerTarget::IsInteractable(); }
    // Clicks the button as a tap on it would; returns whether it responded.
    bool Click();

    void OnPointerClick() override { Click(); }
};

}  // namespace Kelvane
