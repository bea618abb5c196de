#pragma once
// The multisampled image a frame is drawn into and then resolved onto the screen: anti-aliasing
// that works the same natively and in WebGL 2, whatever the window or canvas was created with.
// Where the screen is multisampled already, or the driver offers no samples, frames go straight
// to the screen.
#include "app/render/gl.h"

namespace Kelvane::App {

class ScreenBuffer {
public:
    static constexpr GLint kWantedSamples = 4;

    ScreenBuffer() = default;
    ScreenBuffer(const ScreenBuffer&) = delete;
    ScreenBuffer& operator=(const ScreenBuffer&) = delete;
    ~ScreenBuffer() { Release(); }

    // Binds the image to draw the frame into, sized to the screen, and sets the viewport.
    void Begin(int width, int height);
    // Resolves the image onto the screen's framebuffer, which stays bound (for read-back and swap).
    void Resolve();
    void Release();
    GLint Samples() const { return samples_; }
    // Off: frames go straight to the screen (a software renderer's fill rate, measured).
    void SetEnabled(bool enabled) {
        unavailable_ = !enabled;
        if (!enabled) Release();
    }

private:
    bool Allocate(int width, int height);

    GLuint framebuffer_ = 0;
    GLuint colour_ = 0;
    GLuint depth_ = 0;
    int width_ = 0;
    int height_ = 0;
    GLint samples_ = 0;
    bool unavailable_ = false;
    bool active_ = false;
};

}  // namespace Kelvane::App
