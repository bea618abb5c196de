#pragma once
// UTF-8 checks shared by the codec (strings in the file must be well formed) and the key hash
// (which walks UTF-16 code units).
#include <cstddef>
#include <optional>
#include <string_view>

namespace Kelvane {

// Offset of the first byte that is not part of a well-formed UTF-8 sequence (overlong forms,
// surrogates and values above U+10FFFF are not well formed), or nothing when all is well.
std::optional<size_t> FindInvalidUtf8(std::string_view text);

// Calls visit(char16_t) for every UTF-16 code unit of the text; ill-formed bytes become U+FFFD.
template <typename Visitor>
void ForEachUtf16Unit(std::string_view text, Visitor&& visit);

// Decodes one code point at text[pos]; returns its length in bytes, 0 when ill-formed.
size_t DecodeUtf8CodePoint(std::string_view text, size_t pos, char32_t& codePoint);

template <typename Visitor>
void ForEachUtf16Unit(std::string_view text, Visitor&& visit) {
    size_t pos = 0;
    while (pos < text.size()) {
        char32_t cp = 0;
        size_t length = DecodeUtf8CodePoint(text, pos, cp);
        if (length == 0) {
            cp = 0xFFFD;
            length = 1;
        }
        pos += length;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            visit(char16_t(0xD800 + (cp >> 10)));
            visit(char16_t(0xDC00 + (cp & 0x3FF)));
        } else {
            visit(char16_t(cp));
        }
    }
}

}  // namespace Kelvane
