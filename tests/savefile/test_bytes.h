#pragma once
// Small byte helpers for the tests: hex text to bytes, and pattern replacement.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Kelvane::SaveFileTests {

inline std::vector<uint8_t> Hex(std::string_view hex) {
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < hex.size();) {
        if (hex[i] == ' ') {
            ++i;
            continue;
        }
        bytes.push_back(uint8_t(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
        i += 2;
    }
    return bytes;
}

enum class Occurrence { First, Last };

// Replaces one occurrence of `pattern`; returns an empty vector when it is not found, so a
// test whose pattern went stale fails loudly instead of testing nothing.
inline std::vector<uint8_t> Replace(std::vector<uint8_t> bytes, const std::vector<uint8_t>& pattern,
                                    const std::vector<uint8_t>& replacement, Occurrence which = Occurrence::First) {
    auto it = which == Occurrence::First ? std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end())
                                         : std::find_end(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
    if (it == bytes.end()) return {};
    it = bytes.erase(it, it + std::ptrdiff_t(pattern.size()));
    bytes.insert(it, replacement.begin(), replacement.end());
    return bytes;
}

inline std::vector<uint8_t> Concat(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace Kelvane::SaveFileTests
