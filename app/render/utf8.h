#pragma once
// Minimal UTF-8 decoding for labels: the text the front end draws is authored by us, so a malformed
// sequence only needs to come out as a visible replacement, never as a read past the end.
#include <string_view>

namespace Kelvane::App {

inline constexpr char32_t kReplacementCharacter = U'?';

// Decodes the code point starting at text[pos] and moves pos past it.
char32_t NextCodepoint(std::string_view text, std::size_t& pos);

}  // namespace Kelvane::App
