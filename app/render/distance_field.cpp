#include "app/render/distance_field.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace Kelvane::App {
namespace {

constexpr float kOnEdge = 128.0f;

// How far a texel's centre lies outside an outline that crosses it, from its coverage and the outline's
// direction (the unit normal towards the inside). A straight outline cuts the texel square into two
// parts whose area is the coverage; solving for the line's offset gives the distance. By symmetry only
// the first octant needs solving.
float OffsetOfOutline(float nx, float ny, float covered) {
    nx = std::abs(nx);
    ny = std::abs(ny);
    if (nx < ny) std::swap(nx, ny);
    if (ny <= 0.0f) return 0.5f - covered;  // along a row or column: area and offset are linear
    const float corner = 0.5f * ny / nx;    // the coverage at which the line leaves the first corner
    if (covered < corner) return 0.5f * (nx + ny) - std::sqrt(2.0f * nx * ny * covered);
    if (covered < 1.0f - corner) return (0.5f - covered) * nx;
    return -0.5f * (nx + ny) + std::sqrt(2.0f * nx * ny * (1.0f - covered));
}

// Where the outline crosses an outline texel: a short straight piece, a texel long, through the point
// (x, y) and across the unit normal (nx, ny). Measuring to pieces instead of points keeps the distance
// exact near a curve, between the points of neighbouring texels.
struct OutlinePiece {
    float x = 0.0f, y = 0.0f, nx = 0.0f, ny = 0.0f;

    float SquaredDistanceFrom(float px, float py) const {
        const float dx = px - x, dy = py - y;
        const float across = dx * nx + dy * ny;
        const bool flat = nx == 0.0f && ny == 0.0f;  // no direction known: a point
        const float along = flat ? std::hypot(dx, dy) : std::max(std::abs(dx * ny - dy * nx) - 0.5f, 0.0f);
        return flat ? along * along : along * along + across * across;
    }
};

struct Nearest {
    OutlinePiece piece;  // the nearest piece of the outline found so far
    float squared = std::numeric_limits<float>::infinity();
};

}  // namespace

std::vector<unsigned char> DistanceFieldFromCoverage(std::span<const unsigned char> coverage, int width, int height,
                                                     float spread) {
    std::vector<unsigned char> field;
    if (width <= 0 || height <= 0 || coverage.size() < std::size_t(width) * std::size_t(height) || !(spread > 0.0f))
        return field;
    const auto at = [width](int x, int y) { return std::size_t(y) * std::size_t(width) + std::size_t(x); };
    // Coverage with the bitmap's border continued outwards.
    const auto value = [&](int x, int y) {
        return float(coverage[at(std::clamp(x, 0, width - 1), std::clamp(y, 0, height - 1))]) / 255.0f;
    };

    // Outline texels: partly covered ones, and a full or empty one right beside its opposite (an outline
    // on a texel's border). Each seeds the point where the outline crosses it: from its centre, along the
    // coverage's gradient (towards the inside), by the offset its coverage gives.
    std::vector<Nearest> nearest(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float c = value(x, y);
            bool outline = c > 0.0f && c < 1.0f;
            if (!outline) {
                const float opposite = c == 0.0f ? 1.0f : 0.0f;
                const auto is = [&](int nx, int ny) {
                    return nx >= 0 && ny >= 0 && nx < width && ny < height && value(nx, ny) == opposite;
                };
                outline = is(x - 1, y) || is(x + 1, y) || is(x, y - 1) || is(x, y + 1);
            }
            if (!outline) continue;
            const float gx = (value(x + 1, y - 1) + 2.0f * value(x + 1, y) + value(x + 1, y + 1)) -
                             (value(x - 1, y - 1) + 2.0f * value(x - 1, y) + value(x - 1, y + 1));
            const float gy = (value(x - 1, y + 1) + 2.0f * value(x, y + 1) + value(x + 1, y + 1)) -
                             (value(x - 1, y - 1) + 2.0f * value(x, y - 1) + value(x + 1, y - 1));
            const float length = std::hypot(gx, gy);
            const float nx = length > 0.0f ? gx / length : 0.0f, ny = length > 0.0f ? gy / length : 0.0f;
            const float offset = OffsetOfOutline(nx, ny, c);
            const OutlinePiece piece{float(x) + nx * offset, float(y) + ny * offset, nx, ny};
            nearest[at(x, y)] = {piece, piece.SquaredDistanceFrom(float(x), float(y))};
        }
    }

    // Two sweeps, each texel taking its neighbours' nearest outline point when that is nearer to it.
    const auto consider = [&](int x, int y, int dx, int dy) {
        const int nx = x + dx, ny = y + dy;
        if (nx < 0 || ny < 0 || nx >= width || ny >= height) return;
        const Nearest& candidate = nearest[at(nx, ny)];
        if (!std::isfinite(candidate.squared)) return;
        const float squared = candidate.piece.SquaredDistanceFrom(float(x), float(y));
        Nearest& mine = nearest[at(x, y)];
        if (squared < mine.squared) mine = {candidate.piece, squared};
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            consider(x, y, -1, 0);
            consider(x, y, -1, -1);
            consider(x, y, 0, -1);
            consider(x, y, 1, -1);
        }
        for (int x = width - 1; x >= 0; --x) consider(x, y, 1, 0);
    }
    for (int y = height - 1; y >= 0; --y) {
        for (int x = width - 1; x >= 0; --x) {
            consider(x, y, 1, 0);
            consider(x, y, 1, 1);
            consider(x, y, 0, 1);
            consider(x, y, -1, 1);
        }
        for (int x = 0; x < width; ++x) consider(x, y, -1, 0);
    }

    field.resize(nearest.size());
    const float perTexel = kOnEdge / spread;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // With no outline at all, every texel lies far outside.
            const float reach = std::sqrt(nearest[at(x, y)].squared);
            const float outside = value(x, y) >= 0.5f ? -reach : reach;
            field[at(x, y)] = static_cast<unsigned char>(std::clamp(kOnEdge - outside * perTexel, 0.0f, 255.0f));
        }
    }
    return field;
}

}  // namespace Kelvane::App
