#include "platform/framework/save/string_hash.h"

#include "platform/framework/save/utf8.h"

namespace Kelvane {

int32_t StringToHash(std::string_view utf8) {
    // Two interleaved multiply-xor accumulators over the code units, combined at the end;
    // all arithmetic is unsigned so the 32-bit wrap-around is defined.
    uint32_t even = 5381;
    uint32_t odd = 5381;
    bool atEven = true;
    ForEachUtf16Unit(utf8, [&](char16_t unit) {
        uint32_t& acc = atEven ? even : odd;
        acc = (acc * 33u) ^ uint32_t(unit);
        atEven = !atEven;
    });
    return static_cast<int32_t>(even + odd * 1566083941u);
}

}  // namespace Kelvane
