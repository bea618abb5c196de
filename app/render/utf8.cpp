/*
 * Decodes one code point per call, reading the sequence length from the lead byte and then adding
 * six bits from each continuation byte.
 */
#include "app/render/utf8.h"

namespace Kelvane::App {

// The caller must make sure that pos < text.size(), since the lead byte is read unchecked. That
// byte is consumed even when malformed, so a loop over the text always advances.
char32_t NextCodepoint(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80) return lead;
    int continuation = 0;
    char32_t value = 0;
    if ((lead & 0xE0) == 0xC0) {
        continuation = 1;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        continuation = 2;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        continuation = 3;
        value = lead & 0x07;
    } else {
        return kReplacementCharacter;
    }
    for (int i = 0; i < continuation; ++i) {
        if (pos >= text.size()) return kReplacementCharacter;
        const auto next = static_cast<unsigned char>(text[pos]);
        // The offending byte is not consumed, so the next call starts on it: C3 followed by 'A'
        // gives '?' and then 'A'.
        if ((next & 0xC0) != 0x80) return kReplacementCharacter;
        // For C3 A9 the lead leaves 3, and (3 << 6) | 0x29 gives 0xE9.
        value = (value << 6) | (next & 0x3F);
        ++pos;
    }
    return value;
}

}  // namespace Kelvane::App
