// Expected values computed independently by a ten-line Python script over the UTF-16-LE
// encoding of each key (two accumulators from 5381, x33 XOR per unit, even units to the
// first, a + b * 1566083941 mod 2^32 read as signed).
#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "platform/framework/save/string_hash.h"

namespace Kelvane {
namespace {

struct HashCase {
    std::string_view key;
    int32_t hash;
};

constexpr HashCase kCases[] = {
    {"", 371857150},  // 5381 + 5381 * 1566083941, wrapped
    {"a", 372029373},
    {"ab", 1093630535},
    {"Coins", 1554778960},
    {"Level Number", -214094059},
    {"currency:0", -1172237503},
    {"Store Type: Environment", 1021879744},
    {"Store Product:forest", -1073878241},
    {"\xC3\xA9", 372029253},              // U+00E9: one unit
    {"\xF0\x9F\x98\x80", 1126268081},     // U+1F600: a surrogate pair, one unit to each accumulator
    {"\xE2\x82\xAC" "x", 1187730490},     // U+20AC then 'x'
};

TEST(SaveFileStringToHash, MatchesIndependentlyComputedValues) {
    for (const HashCase& c : kCases) EXPECT_EQ(StringToHash(c.key), c.hash) << c.key;
}

TEST(SaveFileStringToHash, InvalidBytesHashAsReplacementCharacters) {
    EXPECT_EQ(StringToHash("\xFF"), StringToHash("\xEF\xBF\xBD"));
    EXPECT_EQ(StringToHash("a\x80" "b"), StringToHash("a\xEF\xBF\xBD" "b"));
}

}  // namespace
}  // namespace Kelvane
