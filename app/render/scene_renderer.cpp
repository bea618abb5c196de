/*
 * Draws one camera's view of the registry's pieces into whatever framebuffer and viewport are
 * bound. Init must succeed before the first Draw; it builds the scene and shadow programs and two
 * shared squares. Draw uploads missing meshes, collects the visible items into list_, then draws
 * opaque pieces, the optional pit and far ground, the blended shadows and light pools, and last
 * the transparent pieces. The helper passes rely on the program and blend state that Draw sets
 * before calling them. Release frees the GL objects and needs the context to be current.
 */
#include "app/render/scene_renderer.h"

#include <cstddef>
#include <optional>

#include <glm/gtc/type_ptr.hpp>

#include "app/render/gl_program.h"
#include "app/render/meshes/mesh_builder.h"
#include "app/render/meshes/mesh_catalogue.h"
#include "platform/engine/camera.h"
#include "platform/engine/render_registry.h"
#include "platform/engine/transform.h"

namespace Kelvane::App {
namespace {

// The light comes with the skin (SkinLight): a key light from the upper left, a little behind the
// player, over a sky ambient on faces turned up and a ground bounce on faces turned down. Below the
// tiles' tops the light gives way to the pit's dark, over the depth of a tile.
const char* const kSceneVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aPaint;
layout(location = 3) in float aGlow;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vPaint;
out float vGlow;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vPaint = aPaint;
    vGlow = aGlow;
    gl_Position = uViewProjection * world;
})";

// Paint replaces the material colour by its alpha, and glow then replaces the lit result by the
// plain colour times uGlow. Depth darkens in two steps: an upright face at y = -0.2 keeps exp(-1),
// about 37% of its light, and from y = -1 down everything is kPit whatever its colour. The alpha
// is not multiplied into the colour, which is what the blending with GL_SRC_ALPHA expects.
const char* const kSceneFragment = R"(#version 300 es
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec4 vPaint;
in float vGlow;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uEye;
uniform float uSpecular;
uniform float uShininess;
uniform vec3 uSun;
uniform vec3 uSky;
uniform vec3 uBounce;
uniform float uGlow;
out vec4 outColor;
const vec3 kToLight = vec3(-0.50, 0.78, -0.37);
const vec3 kPit = vec3(0.075, 0.055, 0.05);
void main() {
    vec3 n = normalize(vNormal);
    vec3 l = normalize(kToLight);
    vec3 albedo = mix(uColor.rgb, vPaint.rgb, vPaint.a);
    float facing = dot(n, l);
    // Mostly Lambert, partly wrapped, so that faces turned from the sun keep their shape.
    float diffuse = 0.78 * max(facing, 0.0) + 0.22 * (facing * 0.5 + 0.5);
    vec3 ambient = mix(uBounce, uSky, n.y * 0.5 + 0.5);
    vec3 h = normalize(l + normalize(uEye - vWorld));
    float highlight = uSpecular * pow(max(dot(n, h), 0.0), uShininess) * step(0.0, facing);
    vec3 lit = albedo * (ambient + uSun * diffuse) + uSun * highlight;
    lit = mix(lit, albedo * uGlow, vGlow) + albedo * uEmission;
    // Upright faces below the tiles' tops stand in narrow gaps (grooves, the hole, the board's
    // edge): they lose the sky quickly as they go down.
    float upright = 1.0 - smoothstep(0.35, 0.75, n.y);
    lit *= mix(1.0, exp(min(vWorld.y, 0.0) * 5.0), upright);
    lit = mix(kPit, lit, smoothstep(-1.0, -0.04, vWorld.y));
    outColor = vec4(lit, uColor.a);
})";

// A soft disc on the ground: dark under a piece, offset away from the sun, or a lamp's pool of light
// round it, added to what lies there.
const char* const kShadowVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
uniform mat4 uViewProjection;
uniform vec3 uCentre;
uniform float uRadius;
out vec2 vAt;
void main() {
    vAt = aCorner;
    gl_Position = uViewProjection * vec4(uCentre + vec3(aCorner.x, 0.0, aCorner.y) * uRadius, 1.0);
})";

// Full strength up to 15% of the radius, then a fade to nothing at the rim, so the corners of the
// square stay invisible. Squaring softens the edge: at r = 0.575 a is 0.5 and a quarter of the
// strength is left.
const char* const kShadowFragment = R"(#version 300 es
precision mediump float;
in vec2 vAt;
uniform float uStrength;
uniform vec3 uTint;
out vec4 outColor;
void main() {
    float r = length(vAt);
    float a = 1.0 - smoothstep(0.15, 1.0, r);
    outColor = vec4(uTint, uStrength * a * a);
})";

constexpr float kShadowStrength = 0.42f;
const Vec3 kShadowTint{0.10f, 0.07f, 0.05f};
// Lifts the discs off the surface they lie on; at equal height the depth test would let them
// flicker.
constexpr float kShadowLift = 0.004f;
// How far the shadow slides away from the sun, per unit of the piece's shadow radius.
const Vec2 kShadowDrift{0.22f, 0.16f};
// At -1.2 the pit's floor is below y = -1, where the scene shader gives the pit's dark alone.
constexpr float kPitDepth = -kTileDepth;
constexpr float kPitMargin = 2.0f;
// The ground goes on this far beyond the board on every side, so that no view of the board ever
// reaches the world's edge. It lies a hair above the strips' tops (under the tiles'): in the same
// colour, the strips' edges then leave no seam on it.
constexpr float kFarGround = 400.0f;
constexpr float kFarGroundHeight = -0.0005f;

void SetMatrix(GLint location, const Mat4& m) { glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(m)); }

}  // namespace

bool SceneRenderer::Init(std::string& error) {
    program_ = BuildProgram(kSceneVertex, kSceneFragment, error);
    if (program_ == 0) return false;
    shadowProgram_ = BuildProgram(kShadowVertex, kShadowFragment, error);
    if (shadowProgram_ == 0) return false;
    // A name that doesn't match the shader gives -1, which glUniform ignores without an error, so
    // a uniform has to be renamed in both places.
    u_.model = glGetUniformLocation(program_, "uModel");
    u_.normalMatrix = glGetUniformLocation(program_, "uNormalMatrix");
    u_.viewProjection = glGetUniformLocation(program_, "uViewProjection");
    u_.color = glGetUniformLocation(program_, "uColor");
    u_.emission = glGetUniformLocation(program_, "uEmission");
    u_.eye = glGetUniformLocation(program_, "uEye");
    u_.specular = glGetUniformLocation(program_, "uSpecular");
    u_.shininess = glGetUniformLocation(program_, "uShininess");
    u_.sun = glGetUniformLocation(program_, "uSun");
    u_.sky = glGetUniformLocation(program_, "uSky");
    u_.bounce = glGetUniformLocation(program_, "uBounce");
    u_.glow = glGetUniformLocation(program_, "uGlow");
    s_.viewProjection = glGetUniformLocation(shadowProgram_, "uViewProjection");
    s_.centre = glGetUniformLocation(shadowProgram_, "uCentre");
    s_.radius = glGetUniformLocation(shadowProgram_, "uRadius");
    s_.strength = glGetUniformLocation(shadowProgram_, "uStrength");
    s_.tint = glGetUniformLocation(shadowProgram_, "uTint");

    // Two triangles over -1 to 1, read as x and z by the shadow shader. Their corners run so that
    // they face up; in the other order the back-face culling, still on in the shadow pass, would
    // drop them.
    const float corners[] = {-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f, -1.0f};
    glGenVertexArrays(1, &quadArray_);
    glGenBuffers(1, &quadBuffer_);
    glBindVertexArray(quadArray_);
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);

    MeshBuilder square;
    square.Tinted();
    // One unit wide and centred on the origin, so that DrawSurroundings can use a rectangle's size
    // directly as its scale.
    square.Quad({-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}, {-0.5f, 0.0f, 0.5f},
                Vec3(0.0f, 1.0f, 0.0f));
    unitSquare_ = Upload(square.Build());
    // GL keeps an error until it is read, so an error raised before Init also ends up here. The
    // comma expression sets the message and yields false.
    return glGetError() == GL_NO_ERROR || (error = "GL error while setting up the scene renderer", false);
}

SceneRenderer::GpuMesh SceneRenderer::Upload(const MeshData& data) {
    GpuMesh mesh;
    mesh.look = data.look;
    mesh.vertexCount = GLsizei(data.vertices.size());
    // Marks the entry as done even for a mesh without vertices, so that MeshFor doesn't build it
    // again.
    mesh.built = true;
    glGenVertexArrays(1, &mesh.vertexArray);
    glGenBuffers(1, &mesh.buffer);
    glBindVertexArray(mesh.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.buffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(MeshVertex)), data.vertices.data(),
                 GL_STATIC_DRAW);
    const auto attribute = [](GLuint index, GLint size, size_t offset) {
        glEnableVertexAttribArray(index);
        // With a buffer bound, the pointer argument is a byte offset into it. The vertex array
        // remembers the buffer, so drawing needs only the array bound.
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offset));
    };
    // The indices and sizes must match the layout locations in kSceneVertex.
    attribute(0, 3, offsetof(MeshVertex, position));
    attribute(1, 3, offsetof(MeshVertex, normal));
    attribute(2, 4, offsetof(MeshVertex, paint));
    attribute(3, 1, offsetof(MeshVertex, glow));
    glBindVertexArray(0);
    return mesh;
}

// Builds a mesh on first use and keeps it under its id's index. Growing meshes_ may move its
// entries, so use the returned reference before asking for an id not seen yet.
const SceneRenderer::GpuMesh& SceneRenderer::MeshFor(const RenderRegistry& registry, MeshId id) {
    const auto index = size_t(id.Index());
    if (index >= meshes_.size()) meshes_.resize(index + 1);
    GpuMesh& mesh = meshes_[index];
    if (!mesh.built) mesh = Upload(BuildMesh(registry.MeshName(id)));
    return mesh;
}

// Expects program_ in use with the camera and light uniforms set. It keeps the order of the list,
// which matters for the transparent items, as they are blended one over another.
void SceneRenderer::DrawItems(const std::vector<DrawItem>& items, const RenderRegistry& registry) {
    for (const DrawItem& item : items) {
        const GpuMesh& mesh = MeshFor(registry, item.mesh);
        SetMatrix(u_.model, item.model);
        // The inverse transpose keeps normals upright on their faces under uneven scaling: a piece
        // stretched by 2 along x gets its normals' x halved. The shader brings the length back to
        // 1.
        const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(item.model)));
        glUniformMatrix3fv(u_.normalMatrix, 1, GL_FALSE, glm::value_ptr(normals));
        glUniform4f(u_.color, item.color.r, item.color.g, item.color.b, item.color.a);
        glUniform3f(u_.emission, item.emission.r, item.emission.g, item.emission.b);
        glUniform1f(u_.specular, mesh.look.specular);
        glUniform1f(u_.shininess, mesh.look.shininess);
        glBindVertexArray(mesh.vertexArray);
        glDrawArrays(GL_TRIANGLES, 0, mesh.vertexCount);
        // Only pieces are counted; shadows, light pools and surroundings add nothing.
        trianglesDrawn_ += size_t(mesh.vertexCount / 3);
    }
}

void SceneRenderer::DrawShadows(const RenderRegistry& registry) {
    // Alpha has its own factors so that an opaque target stays opaque: a + 1 * (1 - a) = 1. With
    // the colour's factors a shadow would lower it.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUniform1f(s_.strength, kShadowStrength);
    glUniform3f(s_.tint, kShadowTint.x, kShadowTint.y, kShadowTint.z);
    glBindVertexArray(quadArray_);
    const auto shadow = [&](const DrawItem& item) {
        const GpuMesh& mesh = MeshFor(registry, item.mesh);
        if (mesh.look.shadowRadius <= 0.0f) return;
        // The last column of the model matrix is the piece's origin, which is its foot.
        const Vec3 base(item.model[3]);
        // The length of the x axis stands for the whole scale, so a piece scaled unevenly gets a
        // disc sized by its x scale.
        const float scale = glm::length(Vec3(item.model[0]));
        const float radius = mesh.look.shadowRadius * scale;
        // The shift grows with the radius: a radius of 0.3 moves the shadow by 0.066 in x and
        // 0.048 in z, opposite to the x and z of kToLight.
        glUniform3f(s_.centre, base.x + kShadowDrift.x * radius, base.y + kShadowLift,
                    base.z + kShadowDrift.y * radius);
        glUniform1f(s_.radius, radius * 1.15f);
        glDrawArrays(GL_TRIANGLES, 0, 6);
    };
    for (const DrawItem& item : list_.opaque) shadow(item);
    for (const DrawItem& item : list_.transparent) shadow(item);
}

// Added light, centred on the piece's foot, in the piece's own colour (its glass, its flame).
void SceneRenderer::DrawLightPools(const RenderRegistry& registry, float strength) {
    // Adds the light to the colour already there, weighted by the disc's fade, and leaves the
    // target's alpha as it was.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    glUniform1f(s_.strength, strength);
    glBindVertexArray(quadArray_);
    const auto pool = [&](const DrawItem& item) {
        const GpuMesh& mesh = MeshFor(registry, item.mesh);
        if (mesh.look.lightRadius <= 0.0f) return;
        const Vec3 base(item.model[3]);
        const float radius = mesh.look.lightRadius * glm::length(Vec3(item.model[0]));
        // Unlike the shadows' shared tint, this changes with each item.
        glUniform3f(s_.tint, item.color.r, item.color.g, item.color.b);
        glUniform3f(s_.centre, base.x, base.y + kShadowLift, base.z);
        glUniform1f(s_.radius, radius);
        glDrawArrays(GL_TRIANGLES, 0, 6);
    };
    for (const DrawItem& item : list_.opaque) pool(item);
    for (const DrawItem& item : list_.transparent) pool(item);
}

// Under the board's tiles, a dark pit as deep as a tile: the hole shows it. Around the board, the
// ground strips' ground goes on to the horizon.
void SceneRenderer::DrawSurroundings(RenderRegistry& registry) {
    const MeshId tile = registry.Mesh("tile");
    const MeshId ground = registry.Mesh("ground");
    bool anyTile = false;
    Vec2 low(0.0f), high(0.0f);
    std::optional<Color> groundColour;
    // Both lists are searched, so tiles drawn as transparent still count towards the board's
    // extent.
    for (const std::vector<DrawItem>* items : {&list_.opaque, &list_.transparent}) {
        for (const DrawItem& item : *items) {
            // The first ground item found sets the colour for all of the far ground.
            if (item.mesh == ground && !groundColour) groundColour = item.color;
            if (item.mesh != tile) continue;
            const Vec2 at(item.model[3].x, item.model[3].z);
            low = anyTile ? glm::min(low, at) : at;
            high = anyTile ? glm::max(high, at) : at;
            anyTile = true;
        }
    }
    // The last piece drawn left its emission and specular in the program; without this reset they
    // would show on the ground. With specular at 0 the shininess doesn't matter.
    glUniform3f(u_.emission, 0.0f, 0.0f, 0.0f);
    glUniform1f(u_.specular, 0.0f);
    glBindVertexArray(unitSquare_.vertexArray);
    const glm::mat3 up(1.0f);
    // The square is scaled only along x and z, so its upward normal needs no correction.
    glUniformMatrix3fv(u_.normalMatrix, 1, GL_FALSE, glm::value_ptr(up));
    const auto square = [&](Vec2 from, Vec2 to, float y) {
        const Vec2 size = to - from;
        // Rectangles with no width or depth are left out, as happens at the sides when there is no
        // board.
        if (size.x <= 0.0f || size.y <= 0.0f) return;
        const Vec2 centre = (from + to) * 0.5f;
        const Mat4 model =
            glm::scale(glm::translate(Mat4(1.0f), Vec3(centre.x, y, centre.y)), Vec3(size.x, 1.0f, size.y));
        SetMatrix(u_.model, model);
        glDrawArrays(GL_TRIANGLES, 0, unitSquare_.vertexCount);
    };
    if (!anyTile) {
        // Without tiles the board shrinks to a point at the origin: the first two ground
        // rectangles then cover everything and the side ones are empty.
        low = high = Vec2(0.0f);
    } else {
        // The bounds so far are tile centres; half a cell takes them to the edges. Tiles from 0 to
        // 4 give -0.5 to 4.5.
        low -= Vec2(0.5f);
        high += Vec2(0.5f);
        // Wider than the board, under the strips round it: a look into the hole towards the board's
        // edge passes under the strip's bottom and must still find the pit there.
        glUniform4f(u_.color, 0.0f, 0.0f, 0.0f, 1.0f);
        square(low - Vec2(kPitMargin), high + Vec2(kPitMargin), kPitDepth);
    }
    if (!groundColour) return;
    glUniform4f(u_.color, groundColour->r, groundColour->g, groundColour->b, 1.0f);
    const float far = kFarGround;
    // Two rectangles across the full width, then two at the sides between them, so none overlap
    // and the board's own area stays open for the hole to show the pit.
    square({-far, -far}, {far, low.y}, kFarGroundHeight);
    square({-far, high.y}, {far, far}, kFarGroundHeight);
    square({-far, low.y}, {low.x, high.y}, kFarGroundHeight);
    square({high.x, low.y}, {far, high.y}, kFarGroundHeight);
}

void SceneRenderer::Draw(RenderRegistry& registry, const Camera& camera, bool pit, const Dunmoor::SkinLight& light) {
    // The property id is looked up once and kept, and meshes_ is kept by id too, so later calls
    // must pass a registry with the same ids.
    if (!emissionKnown_) {
        emission_ = registry.Property("_EmissionColor");
        emissionKnown_ = true;
    }
    trianglesDrawn_ = 0;
    // Every mesh the game has named so far is built at once: a piece seen for the first time
    // (a new skin's scenery) then costs its frame nothing.
    for (int32_t id = 0; id < registry.MeshCount(); ++id) MeshFor(registry, MeshId(id));
    CollectDrawList(registry, camera, emission_, list_);

    const Color background = light.Backdrop(camera.backgroundColor);
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClearDepthf(1.0f);
    // glClear leaves the depth buffer untouched while depth writes are off.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // A left-handed world keeps its front faces clockwise on screen.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);

    const Mat4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    const Vec3 eye = camera.GetTransform().Position();
    glUseProgram(program_);
    SetMatrix(u_.viewProjection, viewProjection);
    glUniform3f(u_.eye, eye.x, eye.y, eye.z);
    // Strength is multiplied into the sun's colour, so it scales both the diffuse light and the
    // highlight.
    const float strength = light.sunStrength;
    glUniform3f(u_.sun, light.sun.r * strength, light.sun.g * strength, light.sun.b * strength);
    glUniform3f(u_.sky, light.sky.r, light.sky.g, light.sky.b);
    glUniform3f(u_.bounce, light.ground.r, light.ground.g, light.ground.b);
    glUniform1f(u_.glow, light.glow);
    DrawItems(list_.opaque, registry);
    // Drawn after the opaque pieces, so the depth test rejects the ground hidden behind them, and
    // while program_ is still in use.
    if (pit) DrawSurroundings(registry);

    glEnable(GL_BLEND);
    // The blended passes are hidden by opaque pieces but write no depth, so overlapping discs
    // don't cut each other off.
    glDepthMask(GL_FALSE);
    glUseProgram(shadowProgram_);
    SetMatrix(s_.viewProjection, viewProjection);
    DrawShadows(registry);
    // After the shadows, so that the light is added on top of their dark.
    if (light.glowPool > 0.0f) DrawLightPools(registry, light.glowPool);
    // The pools leave additive blending on, which would make transparent pieces brighten what is
    // behind them.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    // A program keeps its uniforms while another is in use, so the camera and light needn't be
    // sent again.
    glUseProgram(program_);
    DrawItems(list_.transparent, registry);
    // Puts back the state changed above, so that what draws next doesn't inherit culling, depth
    // testing or blocked depth writes.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

void SceneRenderer::Release() {
    for (GpuMesh& mesh : meshes_) {
        if (mesh.buffer) glDeleteBuffers(1, &mesh.buffer);
        if (mesh.vertexArray) glDeleteVertexArrays(1, &mesh.vertexArray);
    }
    // With the entries gone, MeshFor uploads the meshes again if drawing resumes after another
    // Init.
    meshes_.clear();
    if (unitSquare_.buffer) glDeleteBuffers(1, &unitSquare_.buffer);
    if (unitSquare_.vertexArray) glDeleteVertexArrays(1, &unitSquare_.vertexArray);
    unitSquare_ = {};
    if (quadBuffer_) glDeleteBuffers(1, &quadBuffer_);
    if (quadArray_) glDeleteVertexArrays(1, &quadArray_);
    if (program_) glDeleteProgram(program_);
    if (shadowProgram_) glDeleteProgram(shadowProgram_);
    // Zeroed names let a second Release pass without deleting anything twice.
    quadBuffer_ = quadArray_ = program_ = shadowProgram_ = 0;
}

}  // namespace Kelvane::App
