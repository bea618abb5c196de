#pragma once
// One frame of the game on screen: every enabled camera in order of depth (a camera with a render
// target draws into its off-screen image, the others into the screen's multisampled image, over a
// dark pit under the board), then the interface's root canvases over the scene, then the resolve
// onto the screen's framebuffer, which is left bound for read-back and the buffer swap.
#include <span>
#include <string>
#include <vector>

#include "app/render/offscreen_targets.h"
#include "app/render/scene_renderer.h"
#include "app/render/screen_buffer.h"
#include "app/render/ui_renderer.h"

namespace Kelvane {
class Canvas;
class Engine;
}  // namespace Kelvane

namespace Kelvane::App {

class FrameRenderer {
public:
    explicit FrameRenderer(std::vector<unsigned char> fontData) : ui_(std::move(fontData)) {}

    // Needs a current GL context. False with the reason in error.
    bool Init(std::string& error);
    void Draw(Engine& engine, std::span<Canvas* const> canvases, int width, int height);
    void Release();
    void SetMultisampling(bool on) { screen_.SetEnabled(on); }

    // What the first camera that draws to the screen clears to (the sky), for the pixel probe.
    Color ScreenBackground() const { return screenBackground_; }
    size_t TrianglesDrawn() const { return triangles_; }
    // How many render targets hold GPU images after the last frame.
    size_t OffscreenImageCount() const { return targets_.Count(); }

private:
    SceneRenderer scene_;
    UiRenderer ui_;
    OffscreenTargets targets_;
    ScreenBuffer screen_;
    Color screenBackground_{0.0f, 0.0f, 0.0f, 1.0f};
    size_t triangles_ = 0;
};

}  // namespace Kelvane::App
