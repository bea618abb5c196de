#pragma once
// Something that handles presses over its element: the pointer router calls these on the
// topmost handler under the pointer. A handler on an object with no graphic still catches
// presses over its own rectangle.
#include "platform/engine/component.h"

namespace Kelvane {

class PointerRouter;

class PointerTarget : public Component {
public:
    PointerTarget() = default;
    ~PointerTarget() override;

    // Active, enabled and not switched off by a fade group above it.
    virtual bool IsInteractable() const;

    // A press began over this handler.
    virtual void OnPointerDown() {}
    // The press that began here ended (wherever the pointer is now).
    virtual void OnPointerUp() {}
    // The press began and ended over this handler, and it was not turned into a drag.
    virtual void OnPointerClick() {}

private:
    friend class PointerRouter;
    PointerRouter* heldBy_ = nullptr;  // the router whose press this is, told when we go away
};

}  // namespace Kelvane
