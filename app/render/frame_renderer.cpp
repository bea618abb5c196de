/*
 * Draws a frame in passes that depend on their order: off-screen images, then screen cameras, then
 * the interface, which is handed the same targets_ the first pass filled. Everything meant for the
 * screen falls between screen_.Begin and screen_.Resolve.
 */
#include "app/render/frame_renderer.h"

#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/render_registry.h"
#include "platform/framework/ui/ui_layout.h"
#include "scene/skin_lighting.h"

namespace Kelvane::App {

// When the scene fails, the interface is not tried, so error keeps the scene's reason.
bool FrameRenderer::Init(std::string& error) { return scene_.Init(error) && ui_.Init(error); }

void FrameRenderer::Draw(Engine& engine, std::span<Canvas* const> canvases, int width, int height) {
    RenderRegistry& registry = engine.Rendering();
    triangles_ = 0;
    // The images of previews gone since the last frame give their memory back before any is made.
    targets_.FreeUnused();
    // Off-screen images first, so that the interface shows this frame's previews.
    for (const Camera& camera : registry.Cameras()) {
        // A camera whose image can't be bound is skipped and adds no triangles.
        if (!camera.renderTarget || !targets_.Bind(camera.renderTarget)) continue;
        scene_.Draw(registry, camera, false, Dunmoor::LightFor(engine, camera));
        triangles_ += scene_.TrianglesDrawn();
    }
    screen_.Begin(width, height);
    bool cleared = false;
    for (const Camera& camera : registry.Cameras()) {
        if (camera.renderTarget) continue;
        const Dunmoor::SkinLight light = Dunmoor::LightFor(engine, camera);
        if (!cleared) screenBackground_ = light.Backdrop(camera.backgroundColor);
        scene_.Draw(registry, camera, true, light);
        triangles_ += scene_.TrianglesDrawn();
        cleared = true;
    }
    // Without a screen camera, the last such camera's backdrop is reused, or black if there has
    // been none.
    if (!cleared) {
        glClearColor(screenBackground_.r, screenBackground_.g, screenBackground_.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    UiLayout::Of(engine).Resolve();
    // cleared stays false after the plain clear above, so it tells the interface whether a screen
    // camera drew.
    ui_.Draw(canvases, width, height, targets_, cleared);
    screen_.Resolve();
}

void FrameRenderer::Release() {
    scene_.Release();
    ui_.Release();
    targets_.Release();
    screen_.Release();
}

}  // namespace Kelvane::App
