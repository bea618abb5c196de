#pragma once
// Browser touches, through emscripten's html5 callbacks on the canvas, converted from CSS pixels to
// backbuffer pixels (what GLFW's mouse positions and the engine use).
#include "app/pointer_feed.h"

namespace Kelvane::App {

// The canvas is the page's #canvas element, the one emscripten's GLFW draws into.
void ListenForTouches(PointerFeed& pointer);

}  // namespace Kelvane::App
