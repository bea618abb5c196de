/*
 * Handlers run only when the button responds; otherwise Click returns false.
 */
#include "platform/framework/ui/button.h"

namespace Kelvane {

bool Button::Click() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

}  // namespace Kelvane
