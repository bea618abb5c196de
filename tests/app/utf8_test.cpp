#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "app/render/font_atlas.h"

namespace Kelvane::App {
namespace {

std::u32string Decode(std::string_view text) {
    std::u32string out;
    for (size_t pos = 0; pos < text.size();) out.push_back(NextLabelCodepoint(text, pos));
    return out;
}

TEST(Utf8, LabelsDecodeWellFormedTextAndShowEachBadByteWithoutReadingPastTheEnd) {
    struct Case {
        std::string_view text;
        std::u32string expected;
    };
    const std::vector<Case> cases = {
        {"frame 12", U"frame 12"},
        {"a\u00B7b", U"a\u00B7b"},            // two bytes
        {"\u2014", U"\u2014"},                // three bytes
        {"\xF0\x9F\x9A\x82", U"\U0001F682"},  // four bytes
        {"\xE2\x80", U"??"},                  // cut short: a replacement a byte, nothing read beyond
        {"\xE2x", U"?x"},                     // continuation missing
        {"\xFFok", U"?ok"},                   // not a lead byte
        {"\x80", U"?"},                       // stray continuation
        {"\xC0\xAF", U"??"},                  // an overlong '/' is no slash
        {"\xED\xA0\x80", U"???"},             // a UTF-16 surrogate is no code point
        {"\xF4\x90\x80\x80", U"????"},        // beyond U+10FFFF
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        EXPECT_EQ(Decode(c.text), c.expected);
    }
}

}  // namespace
}  // namespace Kelvane::App
