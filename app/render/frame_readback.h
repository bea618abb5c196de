#pragma once
// Reading back the frame just drawn (before the buffer swap, while the back buffer is still defined even
// on WebGL): for screenshots and for the browser test's "is anything drawn" probe.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace Kelvane::App {

struct FramePixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows top to bottom
};

FramePixels ReadFrame(int width, int height);
bool WritePng(const std::string& path, const FramePixels& frame);

// How many pixels differ from the background by more than a small tolerance per channel.
std::int64_t CountPixelsUnlike(const FramePixels& frame, Color background);

}  // namespace Kelvane::App
