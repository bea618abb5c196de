#pragma once
// The generator's own random numbers: splitmix64 with our own mapping to ranges, so that a seed
// gives the same level with every standard library and on every machine. The content tools link
// no engine, so the engine's generator is not at hand; this one needs no state beyond a word.
#include <cstdint>
#include <utility>
#include <vector>

namespace Kelvane::Tools {

class SeededRandom {
public:
    explicit SeededRandom(uint64_t seed) : state_(seed) {}

    uint64_t Next() {
        uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

    // Uniform in [0, count); 0 when count <= 0. Draws again rather than folding the top of the
    // range onto its bottom, so that no value is favoured.
    int32_t Below(int32_t count) {
        if (count <= 1) return 0;
        const uint64_t n = uint64_t(count);
        const uint64_t unbiased = ~uint64_t(0) - (~uint64_t(0) % n);
        uint64_t value = Next();
        while (value >= unbiased) value = Next();
        return int32_t(value % n);
    }

    // Uniform in [low, high], both included; low when high < low.
    int32_t Between(int32_t low, int32_t high) { return high < low ? low : low + Below(high - low + 1); }

    // True with the chance `p` (53 bits of resolution).
    bool Chance(double p) { return double(Next() >> 11) * 0x1.0p-53 < p; }

    template <class T>
    void Shuffle(std::vector<T>& items) {
        for (size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[size_t(Below(int32_t(i)))]);
    }

    template <class T>
    const T& Pick(const std::vector<T>& items) {
        return items[size_t(Below(int32_t(items.size())))];
    }

private:
    uint64_t state_;
};

}  // namespace Kelvane::Tools
