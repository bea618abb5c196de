/*
 * Copies the current framebuffer into memory as top-down RGBA bytes, to be saved as a PNG or
 * compared with a background colour. ReadFrame needs a current GL context. The other two work on
 * the copy alone.
 */
#include "app/render/frame_readback.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <stb/stb_image_write.h>

#include "app/render/gl.h"

namespace Kelvane::App {
namespace {

constexpr int kTolerance = 24;  // out of 255: anti-aliasing and dithering stay "background"

// Clamped first, so that a channel above 1 compares as 255.
int ToByte(float channel) { return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

FramePixels ReadFrame(int width, int height) {
    FramePixels frame;
    frame.width = width;
    frame.height = height;
    const auto rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(height));
    // Rows must be packed tightly to fit the buffer: an alignment of 8 would pad the 12 bytes of a
    // 3-pixel row to 16 and write past the end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    frame.rgba.resize(bottomUp.size());
    for (int row = 0; row < height; ++row) {  // GL's first row is the bottom one
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(height - 1 - row)),
                    rowBytes, frame.rgba.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(row)));
    }
    return frame;
}

bool WritePng(const std::string& path, const FramePixels& frame) {
    if (frame.width <= 0 || frame.height <= 0) return false;
    return stbi_write_png(path.c_str(), frame.width, frame.height, 4, frame.rgba.data(), frame.width * 4) != 0;
}

std::int64_t CountPixelsUnlike(const FramePixels& frame, Color background) {
    const int reference[3] = {ToByte(background.r), ToByte(background.g), ToByte(background.b)};
    std::int64_t count = 0;
    for (std::size_t i = 0; i + 3 < frame.rgba.size(); i += 4) {
        // Alpha is ignored, and the break counts a pixel once however many channels differ.
        // Against a reference of 100, 124 is still background and 125 counts.
        for (int c = 0; c < 3; ++c) {
            if (std::abs(frame.rgba[i + static_cast<std::size_t>(c)] - reference[c]) > kTolerance) {
                ++count;
                break;
            }
        }
    }
    return count;
}

}  // namespace Kelvane::App
