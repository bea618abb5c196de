#pragma once
// Vector types of the engine (GLM underneath) and the board's grid coordinate.
#include <cmath>
#include <cstdint>
#include <functional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Kelvane {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Linear RGBA, each channel in [0, 1].
struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    friend bool operator==(const Color&, const Color&) = default;
    static Color FromHex(uint32_t rgb, float alpha = 1.0f) {
        return {float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f,
                float(rgb & 0xFF) / 255.0f, alpha};
    }
};

// A cell of the board: x counts columns from the left, z rows from the bottom.
struct GridCoord {
    int32_t x = 0;
    int32_t z = 0;

    friend bool operator==(const GridCoord&, const GridCoord&) = default;
    friend GridCoord operator+(GridCoord a, GridCoord b) { return {a.x + b.x, a.z + b.z}; }
    friend GridCoord operator-(GridCoord a, GridCoord b) { return {a.x - b.x, a.z - b.z}; }

    static constexpr GridCoord Left() { return {-1, 0}; }
    static constexpr GridCoord Right() { return {1, 0}; }
    static constexpr GridCoord Up() { return {0, 1}; }
    static constexpr GridCoord Down() { return {0, -1}; }

    // The cell under a world position: nearest integers, halves to even (default rounding mode).
    static GridCoord FromWorld(const Vec3& p) {
        return {int32_t(std::nearbyint(p.x)), int32_t(std::nearbyint(p.z))};
    }
    Vec3 ToWorld() const { return {float(x), 0.0f, float(z)}; }
};

// Rotations are authored as Euler angles in degrees, applied about z, then x, then y.
Quat QuatFromEuler(const Vec3& degrees);
Vec3 EulerFromQuat(const Quat& q);  // each angle in [0, 360)

}  // namespace Kelvane

template <>
struct std::hash<Kelvane::GridCoord> {
    size_t operator()(const Kelvane::GridCoord& c) const noexcept {
        return std::hash<uint64_t>{}((uint64_t(uint32_t(c.x)) << 32) | uint32_t(c.z));
    }
};
