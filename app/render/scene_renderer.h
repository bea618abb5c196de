#pragma once
// Draws what one camera sees with OpenGL ES 3.0 / WebGL 2: every renderer's mesh (built in code the
// first time its id is drawn) in its colours, in the skin's light (a key light over a sky and
// ground ambient, self-lit parts shining by themselves); a soft blob shadow under every raised
// piece, and in a light that asks for it a pool of light round every lamp; the transparent pieces
// last. Below the board lies a dark pit, so that the hole between tiles reads as a gap. The caller
// binds the framebuffer and sets the viewport.
#include <string>
#include <vector>

#include "app/render/draw_list.h"
#include "app/render/gl.h"
#include "app/render/meshes/mesh_data.h"
#include "scene/skin_light.h"

namespace Kelvane {
class Camera;
class RenderRegistry;
}  // namespace Kelvane

namespace Kelvane::App {

class SceneRenderer {
public:
    SceneRenderer() = default;
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;
    ~SceneRenderer() { Release(); }

    // Needs a current GL context. False with the reason in error.
    bool Init(std::string& error);
    // Clears to the light's backdrop and draws the camera's view in `light`; `pit` adds the dark ground under
    // the board (the game's own view; a preview's backdrop stays clear).
    void Draw(RenderRegistry& registry, const Camera& camera, bool pit, const Dunmoor::SkinLight& light);
    void Release();

    // Triangles drawn by the last Draw (for the frame-time figures).
    size_t TrianglesDrawn() const { return trianglesDrawn_; }

private:
    struct GpuMesh {
        GLuint vertexArray = 0;
        GLuint buffer = 0;
        GLsizei vertexCount = 0;
        MeshLook look;
        bool built = false;
    };

    const GpuMesh& MeshFor(const RenderRegistry& registry, MeshId id);
    static GpuMesh Upload(const MeshData& data);
    void DrawItems(const std::vector<DrawItem>& items, const RenderRegistry& registry);
    void DrawShadows(const RenderRegistry& registry);
    void DrawLightPools(const RenderRegistry& registry, float strength);
    void DrawSurroundings(RenderRegistry& registry);

    GLuint program_ = 0;
    GLuint shadowProgram_ = 0;
    GLuint quadArray_ = 0;
    GLuint quadBuffer_ = 0;
    GpuMesh unitSquare_;           // a flat square of side 1 on y = 0, facing up
    std::vector<GpuMesh> meshes_;  // by mesh id
    DrawList list_;
    PropertyId emission_;
    bool emissionKnown_ = false;
    size_t trianglesDrawn_ = 0;

    struct Uniforms {
        GLint model = -1, normalMatrix = -1, viewProjection = -1, color = -1, emission = -1, eye = -1;
        GLint specular = -1, shininess = -1, sun = -1, sky = -1, bounce = -1, glow = -1;
    } u_;
    struct ShadowUniforms {
        GLint viewProjection = -1, centre = -1, radius = -1, strength = -1, tint = -1;
    } s_;
};

}  // namespace Kelvane::App
