#pragma once
// What a front end reports of the app's life: the window or page losing and regaining focus,
// being hidden and shown again, and the app quitting.
#include <cstdint>

namespace Kelvane {

enum class AppLifecycle : int32_t { Paused = 0, Resumed = 1, Hidden = 2, Shown = 3, Quitting = 4 };

}  // namespace Kelvane
