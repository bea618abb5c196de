// The writer's bytes for one small save, checked against a layout written out by hand, record
// by record, and against the file the .NET binary formatter wrote for the same graph
// (golden/two_objects.save, see golden/README.md).
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/framework/save/save_file_reader.h"
#include "platform/framework/save/save_file_writer.h"
#include "sample_saves.h"

namespace Kelvane::SaveFileTests {
namespace {

// A piece of the layout: hex bytes, then (optionally) ASCII text taken byte for byte.
struct Piece {
    // Two-digit byte values, with spaces allowed between the pairs but not inside one. A length
    // prefix for the text belongs here, since Assemble adds none.
    std::string_view hex;
    // Appended after the hex bytes as it stands, without a terminator; empty when the piece is hex
    // only.
    std::string_view text;
    // For the person reading the table; Assemble never looks at it.
    std::string_view meaning;
};

constexpr std::string_view kLibrary = "Dunmoor, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";  // 62 bytes
// At 128 bytes the name is one past what a single length byte can hold (127), so its prefix takes
// two: the low seven bits, 0, with the continuation bit give 80, and the remaining 1 gives 01.
constexpr std::string_view kList =
    "System.Collections.Generic.List`1[[Dunmoor.SaveObjectContainer, "
    "Dunmoor, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null]]";  // 128 bytes

// Records come in the order root, array 4, list 5, containers 6 and 7, items array 8. Strings are
// written where their member's value stands, so json strings 9 and 10 come before array 8 in the
// file. Numbers are little-endian: hash -7 is f9 ff ff ff.
constexpr Piece kTwoObjectsLayout[] = {
    {"00", "", "serialization header"},
    {"01 00 00 00", "", "root id 1"},
    {"ff ff ff ff", "", "header id -1"},
    {"01 00 00 00 00 00 00 00", "", "version 1.0"},
    {"0c 02 00 00 00", "", "library, id 2"},
    {"3e", kLibrary, "library name, 62 bytes"},
    {"05 01 00 00 00", "", "class with members and types, id 1 (the root)"},
    {"10", "Dunmoor.SaveFile", "class name, 16 bytes"},
    {"08 00 00 00", "", "8 members"},
    {"07", "buildId", ""},
    {"07", "levelId", ""},
    {"0b", "saveObjects", ""},
    {"0f", "saveObjectsList", ""},
    {"08", "gameTime", ""},
    {"0c", "lastExitTime", ""},
    {"0d", "lastFlushTime", ""},
    {"0b", "runningTime", ""},
    {"01 00 04 03 00 00 00 00", "", "string, primitive, class, system class, 4 x primitive"},
    {"08", "", "levelId: Int32"},
    {"1d", "Dunmoor.SaveObjectContainer[]", "saveObjects: class name, 29 bytes"},
    {"02 00 00 00", "", "... in library 2"},
    {"80 01", kList, "saveObjectsList: system class name, 128 bytes (two-byte length)"},
    {"0b 0d 0b 0b", "", "Single, DateTime, Single, Single"},
    {"02 00 00 00", "", "the root's library: 2"},
    {"06 03 00 00 00 03", "1.0", "buildId: string id 3"},
    {"03 00 00 00", "", "levelId 3"},
    {"09 04 00 00 00", "", "saveObjects -> 4"},
    {"09 05 00 00 00", "", "saveObjectsList -> 5"},
    {"00 00 c0 3f", "", "gameTime 1.5"},
    {"00 00 f8 b4 c8 48 de 08", "", "lastExitTime 2026-01-01T00:00:00, unspecified kind"},
    {"00 00 00 00", "", "lastFlushTime 0"},
    {"00 00 20 40", "", "runningTime 2.5"},
    {"07 04 00 00 00 00 01 00 00 00 02 00 00 00", "", "array id 4: single, rank 1, length 2"},
    {"04 1b", "Dunmoor.SaveObjectContainer", "of class, name 27 bytes"},
    {"02 00 00 00", "", "... in library 2"},
    {"09 06 00 00 00 09 07 00 00 00", "", "-> 6, -> 7"},
    {"04 05 00 00 00", "", "system class with members and types, id 5 (the list)"},
    {"80 01", kList, "its name"},
    {"03 00 00 00", "", "3 members"},
    {"06", "_items", ""},
    {"05", "_size", ""},
    {"08", "_version", ""},
    {"04 00 00", "", "class, primitive, primitive"},
    {"1d", "Dunmoor.SaveObjectContainer[]", "_items: class name"},
    {"02 00 00 00", "", "... in library 2"},
    {"08 08", "", "Int32, Int32 (no library: system class)"},
    {"09 08 00 00 00", "", "_items -> 8"},
    {"02 00 00 00", "", "_size 2"},
    {"00 00 00 00", "", "_version 0"},
    {"05 06 00 00 00", "", "class with members and types, id 6 (first container)"},
    {"1b", "Dunmoor.SaveObjectContainer", ""},
    {"03 00 00 00", "", "3 members"},
    {"04", "hash", ""},
    {"04", "json", ""},
    {"08", "restored", ""},
    {"00 01 00", "", "primitive, string, primitive"},
    {"08 01", "", "Int32, Boolean"},
    {"02 00 00 00", "", "library 2"},
    {"05 00 00 00", "", "hash 5"},
    {"06 09 00 00 00 0b", R"({"value":2})", "json: string id 9"},
    {"00", "", "restored false"},
    {"01 07 00 00 00 06 00 00 00", "", "class with id 7, members as in 6"},
    {"f9 ff ff ff", "", "hash -7"},
    {"06 0a 00 00 00 02", "{}", "json: string id 10"},
    {"01", "", "restored true"},
    {"07 08 00 00 00 00 01 00 00 00 02 00 00 00", "", "array id 8 (the list's items): length 2 = capacity"},
    {"04 1b", "Dunmoor.SaveObjectContainer", ""},
    {"02 00 00 00", "", "library 2"},
    {"09 06 00 00 00 09 07 00 00 00", "", "-> 6, -> 7: the same containers"},
    {"0b", "", "message end"},
};

// Goes through the pieces in order, hex first and text after it. The buildId piece gives the six
// bytes 06 03 00 00 00 03 and then 31 2e 30 for "1.0", nine in all.
std::vector<uint8_t> Assemble(std::span<const Piece> layout) {
    std::vector<uint8_t> bytes;
    for (const Piece& piece : layout) {
        // The step depends on what stands at i, one character for a space and two for a byte, so
        // the loop header advances nothing.
        for (size_t i = 0; i < piece.hex.size();) {
            if (piece.hex[i] == ' ') {
                ++i;
                continue;
            }
            bytes.push_back(uint8_t(std::stoi(std::string(piece.hex.substr(i, 2)), nullptr, 16)));
            i += 2;
        }
        bytes.insert(bytes.end(), piece.text.begin(), piece.text.end());
    }
    return bytes;
}

// Checks the table against itself, without the writer or the golden file: the prefixes 3e and 80
// 01 must fit the names, and the total of 864 shows up a byte lost or doubled in a piece.
TEST(SaveFileGolden, HandLayoutHasTheLengthsItClaims) {
    EXPECT_EQ(kLibrary.size(), 0x3eu);
    EXPECT_EQ(kList.size(), 128u);
    EXPECT_EQ(Assemble(kTwoObjectsLayout).size(), 864u);
}

// Compares ids, record order and length encoding as well as values, so a writer change that
// readers would still accept fails here too.
TEST(SaveFileGolden, WriterMatchesHandLayout) {
    EXPECT_EQ(EncodeSaveFile(TwoObjectsSave()), Assemble(kTwoObjectsLayout));
}

// Held to the same table as the writer, so when both tests pass, the writer's bytes equal the
// formatter's.
TEST(SaveFileGolden, FormatterFileMatchesHandLayout) {
    const std::vector<uint8_t> golden = ReadGoldenFile("two_objects.save");
    // Ends the test with a plain reason instead of a mismatch of 864 bytes against none.
    ASSERT_FALSE(golden.empty()) << "golden/two_objects.save is missing";
    EXPECT_EQ(golden, Assemble(kTwoObjectsLayout));
}

// These bytes do not come from our writer, so a mistake that reader and writer share cannot cancel
// itself out. Empty input fails as well, because the reader throws on it.
TEST(SaveFileGolden, ReaderReadsFormatterFile) {
    EXPECT_EQ(DecodeSaveFile(ReadGoldenFile("two_objects.save")), TwoObjectsSave());
}

}  // namespace
}  // namespace Kelvane::SaveFileTests
