/*
 * Decodes UTF-8 strictly, one code point at a time, and finds the first bad byte by stepping
 * through a text with that decoder. A length of 0 means ill-formed, so a loop must handle it or it
 * would never advance.
 */
#include "platform/framework/save/utf8.h"

#include <cstdint>

namespace Kelvane {

// pos must be below text.size(), as the lead byte is read unchecked. On failure codePoint is left
// unchanged.
size_t DecodeUtf8CodePoint(std::string_view text, size_t pos, char32_t& codePoint) {
    const auto byteAt = [&](size_t i) { return uint8_t(text[i]); };
    const uint8_t lead = byteAt(pos);
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    size_t length = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, cp = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, cp = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, cp = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;  // continuation byte, overlong two-byte lead, or beyond U+10FFFF
    }
    if (text.size() - pos < length) return 0;
    for (size_t i = 1; i < length; ++i) {
        const uint8_t next = byteAt(pos + i);
        if ((next & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (next & 0x3F);
    }
    // Catches what the lead byte lets through: E0 80 80 decodes to 0, below the three-byte minimum
    // of 0x800.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    codePoint = cp;
    return length;
}

std::optional<size_t> FindInvalidUtf8(std::string_view text) {
    size_t pos = 0;
    while (pos < text.size()) {
        char32_t cp = 0;
        const size_t length = DecodeUtf8CodePoint(text, pos, cp);
        if (length == 0) return pos;
        pos += length;
    }
    return std::nullopt;
}

}  // namespace Kelvane
