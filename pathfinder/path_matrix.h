#pragma once
// One slot per cell of a level, [x, z] for grid coordinate (x, z). The matrix owns the objects it
// makes itself (init = true); objects an owner stores in it are only referred to.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "level/level.h"
#include "platform/engine/math.h"

namespace Kelvane::Dunmoor {

template <class T>
class PathMatrix {
public:
    // Dimensions are the level's size. With `init` every slot gets a new default T, column by
    // column; without it every slot starts empty (nullptr) for the owner to fill.
    PathMatrix(const Level& level, bool init)
        : width_(level.size.x > 0 ? level.size.x : 0),
          height_(level.size.z > 0 ? level.size.z : 0),
          pathMatrix(size_t(width_) * size_t(height_), nullptr) {
        if (!init) return;
        owned_.reserve(pathMatrix.size());
        for (int32_t i = 0; i < width_; ++i)
            for (int32_t j = 0; j < height_; ++j) {
                owned_.push_back(std::make_unique<T>());
                (*this)(i, j) = owned_.back().get();
            }
    }
    PathMatrix(const PathMatrix&) = delete;
    PathMatrix& operator=(const PathMatrix&) = delete;

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }

    // Outside the matrix: std::out_of_range.
    T*& operator()(int32_t i, int32_t j) { return pathMatrix[Index(i, j)]; }
    T* operator()(int32_t i, int32_t j) const { return pathMatrix[Index(i, j)]; }
    T*& operator[](GridCoord c) { return (*this)(c.x, c.z); }
    T* operator[](GridCoord c) const { return (*this)(c.x, c.z); }

private:
    size_t Index(int32_t i, int32_t j) const {
        if (i < 0 || i >= width_ || j < 0 || j >= height_)
            throw std::out_of_range("PathMatrix has no element [" + std::to_string(i) + ", " + std::to_string(j) + "]");
        return size_t(i) * size_t(height_) + size_t(j);
    }

    int32_t width_;
    int32_t height_;
    std::vector<T*> pathMatrix;
    std::vector<std::unique_ptr<T>> owned_;
};

}  // namespace Kelvane::Dunmoor
