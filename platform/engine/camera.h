#pragma once
// A camera: what part of the world it shows, into which image, and which layers it sees.
//
// World space is left-handed (+x right, +y up, +z forward); the camera looks along its own +z
// with its +y up. The view converts to the graphics API's right-handed view space by flipping z
// only, so world +x stays to the right on screen and a camera that looks down on the board shows
// forward (+z) up the screen. Screen positions are pixels with the origin at the lower left.
#include <cstdint>
#include <memory>

#include "component.h"
#include "math.h"
#include "registry_list.h"
#include "render_target.h"

namespace Kelvane {

class Renderer;

// Which way a front face turns on screen. In a left-handed world a face seen from its front side
// is wound clockwise, and the view keeps that on screen (a GL front end: glFrontFace(GL_CW)).
enum class Winding : int32_t { Clockwise = 0, CounterClockwise = 1 };
inline constexpr Winding kFrontFaceWinding = Winding::Clockwise;

// A culling mask holds one bit per layer (SceneObject::Layer()).
inline constexpr uint32_t kEveryLayer = 0xFFFFFFFFu;
constexpr uint32_t LayerBit(int32_t layer) { return 1u << uint32_t(layer); }

class Camera : public Component {
public:
    Camera() { SkipUpdates(); }

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.1f;
    float farClip = 200.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height in world units
    Color backgroundColor = Color::FromHex(0x202830);
    std::shared_ptr<RenderTarget> renderTarget;  // null: the screen
    uint32_t cullingMask = kEveryLayer;

    // Cameras draw in order of depth, lower first; equal depths in the order they were enabled.
    int32_t Depth() const { return depth_; }
    void SetDepth(int32_t depth);

    // Whether the renderer's object is on a layer this camera draws.
    bool Sees(const Renderer& renderer) const;

    // Pixel size of what the camera renders into (the screen or its render target).
    Vec2 PixelSize() const;
    float Aspect() const;
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;

    // Screen pixels and a distance in front of the camera, to world.
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    struct Ray {
        Vec3 origin;
        Vec3 direction;
    };
    Ray ScreenPointToRay(const Vec2& screen) const;

protected:
    void OnEnable() final;
    void OnDisable() final;

private:
    friend class RenderRegistry;

    int32_t depth_ = 0;
    RegistryLink<Camera> listed_{*this};
};

}  // namespace Kelvane
