#pragma once
// Browser touches and keys, through emscripten's html5 callbacks on the canvas, converted from CSS pixels to
// backbuffer pixels (what GLFW's mouse positions and the engine use).
#include "app/pointer_feed.h"

namespace Kelvane::App {

// The canvas is the page's #canvas element, the one emscripten's GLFW draws into.
void ListenForTouches(PointerFeed& pointer);

// The game's keys (platform/engine/keys.h) pressed anywhere on the page, by KeyboardEvent.key. Only a
// key the game handles has its default action prevented; every other key (Tab, F5, the zoom and page
// keys, text in a field) and every key with Ctrl, Alt or Meta keeps what the browser does with it.
void ListenForKeys(PointerFeed& pointer);

}  // namespace Kelvane::App
