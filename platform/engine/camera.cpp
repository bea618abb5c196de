#include "camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine.h"
#include "renderer.h"

namespace Kelvane {

void Camera::SetDepth(int32_t depth) {
    if (depth == depth_) return;
    depth_ = depth;
    if (listed_.Listed()) GetEngine().Rendering().Add(*this);  // takes its new place
}

bool Camera::Sees(const Renderer& renderer) const {
    return (cullingMask & LayerBit(renderer.GetSceneObject().Layer())) != 0;
}

void Camera::OnEnable() { GetEngine().Rendering().Add(*this); }
void Camera::OnDisable() { GetEngine().Rendering().Remove(*this); }

Vec2 Camera::PixelSize() const {
    if (renderTarget) return {float(renderTarget->Width()), float(renderTarget->Height())};
    const PointerInput& input = GetEngine().Input();
    return {input.ScreenWidth(), input.ScreenHeight()};
}

float Camera::Aspect() const {
    const Vec2 size = PixelSize();
    return size.y > 0.0f ? size.x / size.y : 1.0f;
}

Mat4 Camera::ViewMatrix() const {
    // The camera's own axes are left-handed like the world's: x right, y up, z forward. The
    // graphics API's view space is right-handed and looks along -z, so z alone changes sign.
    // (Negating x as well would be a half turn, not a change of handedness: a mirror image.)
    const Mat4 toRightHanded = glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f));
    const Transform& t = GetTransform();
    const Mat4 world = glm::translate(Mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    return toRightHanded * glm::inverse(world);
}

Mat4 Camera::ProjectionMatrix() const {
    if (orthographic) {
        const float h = orthographicSize, w = h * Aspect();
        return glm::ortho(-w, w, -h, h, nearClip, farClip);
    }
    return glm::perspective(glm::radians(fieldOfView), Aspect(), nearClip, farClip);
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    const Ray ray = ScreenPointToRay(Vec2(screen));
    // Distance measured along the camera's forward axis, as depth is.
    const float along = glm::dot(ray.direction, GetTransform().Forward());
    return ray.origin + ray.direction * (along > 0.0f ? screen.z / along : 0.0f);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const Vec4 clip = ProjectionMatrix() * ViewMatrix() * Vec4(world, 1.0f);
    const Vec2 size = PixelSize();
    if (clip.w == 0.0f) return Vec3(0.0f);
    const Vec3 ndc = Vec3(clip) / clip.w;
    const float depth = glm::dot(world - GetTransform().Position(), GetTransform().Forward());
    return {(ndc.x * 0.5f + 0.5f) * size.x, (ndc.y * 0.5f + 0.5f) * size.y, depth};
}

Camera::Ray Camera::ScreenPointToRay(const Vec2& screen) const {
    const Vec2 size = PixelSize();
    const Vec2 ndc((screen.x / size.x) * 2.0f - 1.0f, (screen.y / size.y) * 2.0f - 1.0f);
    const Mat4 inverse = glm::inverse(ProjectionMatrix() * ViewMatrix());
    Vec4 nearPoint = inverse * Vec4(ndc, -1.0f, 1.0f);
    Vec4 farPoint = inverse * Vec4(ndc, 1.0f, 1.0f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    const Vec3 origin = orthographic ? Vec3(nearPoint) : GetTransform().Position();
    return {origin, glm::normalize(Vec3(farPoint) - Vec3(nearPoint))};
}

}  // namespace Kelvane
