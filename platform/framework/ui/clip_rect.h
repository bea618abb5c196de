#pragma once
// A clip rectangle: elements beneath its object are drawn and hit only inside its
// rectangle (the viewport of a scroll area).
#include "platform/engine/component.h"

namespace Kelvane {

class ClipRect : public Component {};

}  // namespace Kelvane
