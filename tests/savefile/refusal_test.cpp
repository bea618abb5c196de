// Files the reader must refuse, each with a message that says why; never a crash.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>

#include <string>
#include <vector>

#include "layout_builder.h"
#include "platform/framework/save/save_file_error.h"
#include "platform/framework/save/save_file_reader.h"
#include "platform/framework/save/save_file_writer.h"
#include "sample_saves.h"
#include "test_bytes.h"

namespace Kelvane::SaveFileTests {
namespace {

// Turns the outcome into text that a test can search. Only SaveFileError counts as a refusal; an
// exception of another type passes through and fails the calling test.
std::string RefusalOf(const std::vector<uint8_t>& bytes) {
    try {
        DecodeSaveFile(bytes);
    } catch (const SaveFileError& e) {
        return e.what();
    }
    // Contains none of the expected message parts, so a file that is read after all fails the
    // search and is plain to see in the output.
    return "(accepted)";
}

// Cuts four files at each length from 0 to one byte short of the whole. The longest cut loses just
// the message end record, so a file with all its data but no end mark must be refused too.
TEST(SaveFileRefusal, EveryTruncationIsRefused) {
    LayoutOptions inlineLayout;
    // The built layout adds cuts inside nested records, where the reader is partway through the
    // list within the root or a container within the array.
    inlineLayout.inlineList = inlineLayout.inlineContainers = true;
    inlineLayout.listCapacity = 300;
    for (const std::vector<uint8_t>& whole :
         {EncodeSaveFile(TwoObjectsSave()), EncodeSaveFile(GameLikeSave()), EncodeSaveFile(EmptySave()),
          BuildLayout(GameLikeSave(), inlineLayout)}) {
        for (size_t length = 0; length < whole.size(); ++length) {
            const std::vector<uint8_t> prefix(whole.begin(), whole.begin() + std::ptrdiff_t(length));
            // The type is part of the check: running out of bytes must surface as SaveFileError
            // and not as some other exception.
            EXPECT_THROW(DecodeSaveFile(prefix), SaveFileError) << "accepted the first " << length << " bytes";
        }
    }
}

// The extra byte comes after the message end record, and the message must count what is left over.
TEST(SaveFileRefusal, BytesAfterTheEndAreRefused) {
    const std::vector<uint8_t> bytes = Concat(EncodeSaveFile(TwoObjectsSave()), {0x00});
    EXPECT_NE(RefusalOf(bytes).find("1 bytes follow the end"), std::string::npos) << RefusalOf(bytes);
}

// One edit and the reason it must be refused for. Take "array longer than its elements": the
// length goes from 2 to 3 while the references stay two, so the reader looks for a third element
// and comes to the list's record, kind 4. The expected text names that record, which ties the
// refusal to the element check and not to something later.
struct Corruption {
    // Also becomes the test's name through TestNameOf, so two names in one table must still differ
    // once everything but letters and digits is an underscore.
    const char* name;
    // Hex text with enough neighbouring bytes to single out its place: 08 00 00 00 alone also
    // occurs in the reference to object 8, while the 07 62 75 after it ties it to the root's
    // member count.
    const char* find;
    // A name exchanged for a shorter one needs its prefix changed too, 1b (27) to 18 (24), or the
    // length would be refused instead of the name. Where the length itself is tested the text
    // stays: ff 7f claims 127 + 127 * 128 = 16383 bytes for a string of 11.
    const char* replace;
    // Matters when the pattern occurs more than once. The references to containers 6 and 7 stand
    // in the array first and in the list's items last, so First damages the array and Last the
    // list. For 0b, Last is the closing record, as the same byte serves as a length and a type
    // code earlier on.
    Occurrence where;
    // Leaves out the byte position, which ExpectRefused checks only for its presence, but must be
    // specific enough to tell this refusal from others.
    const char* expected;  // part of the message
};

// Edits of golden/two_objects.save's layout (see golden_layout_test.cpp). Records carry no
// absolute offsets, so an edit may change the file's length.
const Corruption kCorruptions[] = {
    {"array longer than its elements", "07 04 00 00 00 00 01 00 00 00 02", "07 04 00 00 00 00 01 00 00 00 03",
     Occurrence::First, "SystemClassWithMembersAndTypes (4) is not allowed as an array element"},
    {"array length near 2^31", "07 04 00 00 00 00 01 00 00 00 02 00 00 00", "07 04 00 00 00 00 01 00 00 00 ff ff ff 7f",
     Occurrence::First, "is not allowed as an array element"},
    {"negative array length", "07 04 00 00 00 00 01 00 00 00 02 00 00 00", "07 04 00 00 00 00 01 00 00 00 fe ff ff ff",
     Occurrence::First, "the array length -2 is negative"},
    {"array of rank 2", "07 04 00 00 00 00 01 00 00 00", "07 04 00 00 00 02 02 00 00 00", Occurrence::First,
     "only single-dimension arrays"},
    {"member count 9", "08 00 00 00 07 62 75", "09 00 00 00 07 62 75", Occurrence::First,
     "a class with 9 members is no part of the save file"},
    {"member count 2^31-1", "08 00 00 00 07 62 75", "ff ff ff 7f 07 62 75", Occurrence::First,
     "a class with 2147483647 members"},
    {"unknown member name", "04 68 61 73 68", "04 68 61 73 6b", Occurrence::First, "{hask, json, restored}"},
    {"member named twice", "04 6a 73 6f 6e", "04 68 61 73 68", Occurrence::First, "{hash, hash, restored}"},
    {"member of the wrong primitive type", "00 01 00 08 01", "00 01 00 09 01", Occurrence::First,
     "member hash has primitive type 9, expected 8"},
    {"member of the wrong binary type", "00 01 00 08 01", "00 02 00 08 01", Occurrence::First,
     "member json has binary type 2, expected 1"},
    {"primitive type that does not exist", "00 01 00 08 01", "00 01 00 04 01", Occurrence::First,
     "primitive type 4 does not exist"},
    {"dangling reference", "09 05 00 00 00", "09 63 00 00 00", Occurrence::First,
     "saveObjectsList refers to object 99, which the file does not hold"},
    {"reference to the wrong kind of object", "09 04 00 00 00", "09 05 00 00 00", Occurrence::First,
     "saveObjects refers to object 5, which is a list, not an array"},
    {"reference to a library", "09 04 00 00 00", "09 02 00 00 00", Occurrence::First,
     "saveObjects refers to object 2, which is a library"},
    {"reference to id 0", "09 05 00 00 00", "09 00 00 00 00", Occurrence::First, "not a positive id"},
    {"id used twice", "06 0a 00 00 00", "06 09 00 00 00", Occurrence::First, "string id 9 is used twice"},
    {"object id shared with the library", "06 0a 00 00 00", "06 02 00 00 00", Occurrence::First,
     "string id 2 is used twice"},
    {"unknown record kind", "0b", "ff", Occurrence::Last, "unknown record kind 255"},
    {"method call record", "0b", "15", Occurrence::Last, "MethodCall (21) is not allowed"},
    {"class without member types", "05 01 00 00 00", "03 01 00 00 00", Occurrence::First,
     "expected the save file record, found ClassWithMembers (3)"},
    {"typed primitive in a string slot", "06 03 00 00 00 03 31 2e 30", "08 12 03 31 2e 30", Occurrence::First,
     "MemberPrimitiveTyped (8) is not allowed as the value of buildId"},
    {"string length beyond the file", "06 09 00 00 00 0b", "06 09 00 00 00 ff 7f", Occurrence::First,
     "16383 bytes long but only"},
    {"string length beyond 2^31-1", "06 09 00 00 00 0b", "06 09 00 00 00 ff ff ff ff 0f", Occurrence::First,
     "exceeds 2^31-1"},
    {"string length not minimally encoded", "06 0a 00 00 00 02", "06 0a 00 00 00 82 00", Occurrence::First,
     "not minimally encoded"},
    {"overlong UTF-8", "02 7b 7d", "02 c0 af", Occurrence::First, "is not valid UTF-8"},
    {"UTF-16 surrogate in UTF-8", "02 7b 7d", "03 ed a0 80", Occurrence::First, "is not valid UTF-8"},
    {"boolean 2", "7b 7d 01", "7b 7d 02", Occurrence::First, "restored is 2, not 0 or 1"},
    {"date beyond year 9999", "00 00 f8 b4 c8 48 de 08", "00 00 00 00 00 00 00 3c", Occurrence::First,
     "beyond year 9999"},
    {"format version 2.0", "ff ff ff ff 01 00 00 00", "ff ff ff ff 02 00 00 00", Occurrence::First,
     "format version 2.0 is not 1.0"},
    {"root id that is not the first record", "00 01 00 00 00 ff", "00 06 00 00 00 ff", Occurrence::First,
     "header names root id 6"},
    {"class of an unknown library", "08 01 02 00 00 00", "08 01 03 00 00 00", Occurrence::First,
     "names no library defined before it"},
    {"class reusing unknown metadata", "01 07 00 00 00 06 00 00 00", "01 07 00 00 00 08 00 00 00", Occurrence::First,
     "metadata id 8 names no class record before it"},
    {"container reusing the record's metadata", "01 07 00 00 00 06 00 00 00", "01 07 00 00 00 01 00 00 00",
     Occurrence::First, "a second save file record"},
    {"list shorter than the array", "09 08 00 00 00 02 00 00 00", "09 08 00 00 00 01 00 00 00", Occurrence::First,
     "saveObjectsList holds 1 entries but saveObjects 2"},
    {"list larger than its items", "09 08 00 00 00 02 00 00 00", "09 08 00 00 00 03 00 00 00", Occurrence::First,
     "exceeds its capacity 2"},
    {"negative list size", "09 08 00 00 00 02 00 00 00", "09 08 00 00 00 ff ff ff ff", Occurrence::First,
     "the list's size -1 is negative"},
    {"list in another order", "09 06 00 00 00 09 07 00 00 00 0b", "09 07 00 00 00 09 06 00 00 00 0b", Occurrence::Last,
     "saveObjectsList[0] is not saveObjects[0]"},
    {"null in the array", "09 06 00 00 00 09 07 00 00 00", "0a 09 07 00 00 00", Occurrence::First,
     "saveObjects holds null entries"},
    {"zero-length null run", "09 06 00 00 00 09 07 00 00 00 0b", "0d 00 0b", Occurrence::Last, "a run of zero nulls"},
    {"null run beyond the length", "09 06 00 00 00 09 07 00 00 00 0b", "0e 03 00 00 00 0b", Occurrence::Last,
     "a run of 3 nulls overruns the array length 2"},
    {"negative null run", "09 06 00 00 00 09 07 00 00 00 0b", "0e ff ff ff ff 0b", Occurrence::Last,
     "a run of -1 nulls"},
    {"container listed twice", "09 06 00 00 00 09 07 00 00 00", "09 06 00 00 00 09 06 00 00 00", Occurrence::First,
     "saveObjects[1] repeats container 6"},
    {"object nobody refers to", "0b", "06 63 00 00 00 01 78 0b", Occurrence::Last,
     "object 99 is not reachable from the save file record"},
    {"null at the top level", "0b", "0a 0b", Occurrence::Last, "ObjectNull (10) is not allowed as a record of its own"},
    {"second header", "0b", "00 01 00 00 00 ff ff ff ff 01 00 00 00 00 00 00 00 0b", Occurrence::Last,
     "SerializedStreamHeader (0) is not allowed"},
    {"null list", "09 05 00 00 00", "0a", Occurrence::First, "saveObjectsList is null"},
    // Type names: a .NET reader resolves each one and refuses a file that names another type, so
    // reading one here would let the next write rename it silently.
    {"library of another version", "3e 44 75 6e 6d 6f 6f 72 2c 20 56 65 72 73 69 6f 6e 3d 30",
     "3e 44 75 6e 6d 6f 6f 72 2c 20 56 65 72 73 69 6f 6e 3d 31", Occurrence::First,
     "library 2 is named \"Dunmoor, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null\""},
    {"library of another name", "3e 44 75 6e 6d 6f 6f 72 2c", "3e 44 75 6e 6d 6f 6f 73 2c", Occurrence::First,
     "library 2 is named \"Dunmoos, Version=0.0.0.0"},
    {"record class of another name", "10 44 75 6e 6d 6f 6f 72 2e 53 61 76 65 46 69 6c 65",
     "10 44 75 6e 6d 6f 6f 72 2e 53 61 76 65 44 61 74 61", Occurrence::First,
     "the save file record is named \"Dunmoor.SaveData\", not \"Dunmoor.SaveFile\""},
    {"container class of another name",
     "05 06 00 00 00 1b 44 75 6e 6d 6f 6f 72 2e 53 61 76 65 4f 62 6a 65 63 74 43 6f 6e 74 61 69 6e 65 72",
     "05 06 00 00 00 18 44 75 6e 6d 6f 6f 72 2e 53 61 76 65 4f 62 6a 65 63 74 48 6f 6c 64 65 72", Occurrence::First,
     "a save object container is named \"Dunmoor.SaveObjectHolder\", not \"Dunmoor.SaveObjectContainer\""},
    {"list class of another assembly version", "56 65 72 73 69 6f 6e 3d 30 2e 30 2e 30 2e 30",
     "56 65 72 73 69 6f 6e 3d 31 2e 30 2e 30 2e 30", Occurrence::Last,
     "the save object list is named \"System.Collections.Generic.List`1[[Dunmoor.SaveObjectContainer, Dunmoor, "
     "Version=1.0.0.0"},
    {"array member of another element type",
     "1d 44 75 6e 6d 6f 6f 72 2e 53 61 76 65 4f 62 6a 65 63 74 43 6f 6e 74 61 69 6e 65 72 5b 5d",
     "1a 44 75 6e 6d 6f 6f 72 2e 53 61 76 65 4f 62 6a 65 63 74 48 6f 6c 64 65 72 5b 5d", Occurrence::First,
     "member saveObjects has type \"Dunmoor.SaveObjectHolder[]\", not \"Dunmoor.SaveObjectContainer[]\""},
    {"list items of another element type",
     "1d 44 75 6e 6d 6f 6f 72 2e 53 61 76 65 4f 62 6a 65 63 74 43 6f 6e 74 61 69 6e 65 72 5b 5d",
     "1a 44 75 6e 6d 6f 6f 72 2e 53 61 76 65 4f 62 6a 65 63 74 48 6f 6c 64 65 72 5b 5d", Occurrence::Last,
     "member _items has type \"Dunmoor.SaveObjectHolder[]\""},
    {"list member of another collection type", "4c 69 73 74 60 31", "48 53 65 74 60 31", Occurrence::First,
     "member saveObjectsList has type \"System.Collections.Generic.HSet`1[["},
    {"array of another element type",
     "04 1b 44 75 6e 6d 6f 6f 72 2e 53 61 76 65 4f 62 6a 65 63 74 43 6f 6e 74 61 69 6e 65 72",
     "04 18 44 75 6e 6d 6f 6f 72 2e 53 61 76 65 4f 62 6a 65 63 74 48 6f 6c 64 65 72", Occurrence::First,
     "an array of \"Dunmoor.SaveObjectHolder\", not of \"Dunmoor.SaveObjectContainer\""},
    {"list items array of another element type",
     "04 1b 44 75 6e 6d 6f 6f 72 2e 53 61 76 65 4f 62 6a 65 63 74 43 6f 6e 74 61 69 6e 65 72",
     "04 18 44 75 6e 6d 6f 6f 72 2e 53 61 76 65 4f 62 6a 65 63 74 48 6f 6c 64 65 72", Occurrence::Last,
     "an array of \"Dunmoor.SaveObjectHolder\""},
};

// googletest finds this overload through the argument's namespace and prints the short name for a
// parameter, where it would otherwise dump the struct's bytes.
void PrintTo(const Corruption& c, std::ostream* os) { *os << c.name; }

// Edits of the layout with the list written as a class of the core library (see
// variants_test.cpp): the game's library is 2, the core library 100000 (a0 86 01 00). Each class
// and member type must name the library its type lives in.
const Corruption kCoreLibraryCorruptions[] = {
    {"core library of another name", "6d 73 63 6f 72 6c 69 62", "6d 73 63 6f 72 6c 69 63", Occurrence::First,
     "library 100000 is named \"mscorlic, Version=4.0.0.0"},
    {"list member typed in the game's library", "5d 5d a0 86 01 00", "5d 5d 02 00 00 00", Occurrence::First,
     "the type of member saveObjectsList belongs to library 2 (\"Dunmoor, Version=0.0.0.0, Culture=neutral, "
     "PublicKeyToken=null\"), not to \"mscorlib, Version=4.0.0.0"},
    {"list class in the game's library", "08 08 a0 86 01 00", "08 08 02 00 00 00", Occurrence::First,
     "the save object list belongs to library 2 (\"Dunmoor, "},
    {"record class in the core library", "0b 0d 0b 0b 02 00 00 00", "0b 0d 0b 0b a0 86 01 00", Occurrence::First,
     "the save file record belongs to library 100000 (\"mscorlib, "},
    {"container class in the core library", "08 01 02 00 00 00", "08 01 a0 86 01 00", Occurrence::First,
     "a save object container belongs to library 100000"},
    {"array member typed in the core library", "5b 5d 02 00 00 00", "5b 5d a0 86 01 00", Occurrence::First,
     "the type of member saveObjects belongs to library 100000"},
    {"array elements typed in the core library",
     "04 1b 44 75 6e 6d 6f 6f 72 2e 53 61 76 65 4f 62 6a 65 63 74 43 6f 6e 74 61 69 6e 65 72 02 00 00 00",
     "04 1b 44 75 6e 6d 6f 6f 72 2e 53 61 76 65 4f 62 6a 65 63 74 43 6f 6e 74 61 69 6e 65 72 a0 86 01 00",
     Occurrence::First, "the element type of an array belongs to library 100000"},
};

// Applies one edit and demands a refusal for the stated reason. The original must be a file the
// reader accepts, otherwise the refusal would say nothing about the edit. It returns void because
// ASSERT_FALSE leaves with a plain return.
void ExpectRefused(const std::vector<uint8_t>& original, const Corruption& c) {
    const std::vector<uint8_t> bytes = Replace(original, Hex(c.find), Hex(c.replace), c.where);
    // An empty result means the original no longer holds the pattern. Going on would hand the
    // reader an empty file, which it refuses for a reason of its own.
    ASSERT_FALSE(bytes.empty()) << "pattern not found: " << c.find;
    const std::string message = RefusalOf(bytes);
    EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    // With position 0, rfind can match at the very start only, so this is a prefix test: the
    // refusal has to open with the place where the reader stopped.
    EXPECT_EQ(message.rfind("save file refused at byte ", 0), 0u) << message;
}

// googletest takes only letters, digits and underscores here, so "array length near 2^31" becomes
// array_length_near_2_31.
std::string TestNameOf(const testing::TestParamInfo<Corruption>& info) {
    std::string name;
    // The cast keeps the argument within 0 to 255; isalnum is undefined for the negative values a
    // plain char may have.
    for (const char* c = info.param.name; *c; ++c) name += std::isalnum(uint8_t(*c)) ? *c : '_';
    return name;
}

// Carries one row of kCorruptions for each test and needs no set-up, since the body encodes the
// original afresh.
class SaveFileCorruption : public testing::TestWithParam<Corruption> {};

// The patterns are those of the writer's output, which the golden layout test fixes byte for byte;
// a change of that layout has to be followed in the table.
TEST_P(SaveFileCorruption, IsRefusedWithItsReason) { ExpectRefused(EncodeSaveFile(TwoObjectsSave()), GetParam()); }

// Makes a test of each row, so one failing edit does not hide the next and each can be run by
// name.
INSTANTIATE_TEST_SUITE_P(Edits, SaveFileCorruption, testing::ValuesIn(kCorruptions), TestNameOf);

// Separate from the suite above because the starting file differs: there the list is a system
// class, which names no library, so no core library id exists to edit.
class SaveFileCoreLibraryCorruption : public testing::TestWithParam<Corruption> {};

TEST_P(SaveFileCoreLibraryCorruption, IsRefusedWithItsReason) {
    LayoutOptions listInTheCoreLibrary;
    listInTheCoreLibrary.listAsUserClass = true;
    // BuildLayout stands in for the writer, adding the second library record and giving the list a
    // class record that ends with a library id.
    const std::vector<uint8_t> original = BuildLayout(TwoObjectsSave(), listInTheCoreLibrary);
    // Shows that the unedited variant is readable, so that a refusal below is owed to the edit
    // alone.
    ASSERT_NO_THROW(DecodeSaveFile(original));
    // In the row for the list class, the id goes from 100000 to 2, a library the file does define,
    // so the refusal must rest on which library it is and not on an unknown id.
    ExpectRefused(original, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Edits, SaveFileCoreLibraryCorruption, testing::ValuesIn(kCoreLibraryCorruptions), TestNameOf);

TEST(SaveFileRefusal, StrangersAreRefused) {
    EXPECT_NE(RefusalOf({}).find("the file ends inside the header"), std::string::npos);
    // These seven bytes are fewer than the 17 of a full header, yet the message expected is about
    // how the file starts. The first byte, 7b where a header has 00, must therefore be judged
    // before the length.
    EXPECT_NE(RefusalOf(Hex("7b 22 61 22 3a 31 7d")).find("does not start with a serialization header"),
              std::string::npos);
}

TEST(SaveFileRefusal, ContainerWhereTheListBelongsIsRefused) {
    // The list written inside the record, then given a container's members instead.
    LayoutOptions inlineList;
    // Inline, the record is met where only the list may stand. Reached through a reference it
    // would be another case, a reference to the wrong kind of object.
    inlineList.inlineList = true;
    const std::string list = "System.Collections.Generic.List`1[[Dunmoor.SaveObjectContainer, "
                             "Dunmoor, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null]]";
    // Repeats the opening of the list record just as BuildLayout writes it with idShift 0: kind,
    // id, name, member count and member names. With a single byte different the pattern would not
    // be found.
    ByteBuilder listHeader;
    listHeader.U8(4).I32(5).Str(list).I32(3).Str("_items").Str("_size").Str("_version");
    // Keeps id 5 and the count of 3 and changes the kind and the names. The member types and
    // values that follow are still the list's, so the refusal has to rest on this opening.
    ByteBuilder containerHeader;
    containerHeader.U8(5).I32(5).Str("Dunmoor.SaveObjectContainer").I32(3).Str("hash").Str("json").Str("restored");
    const std::vector<uint8_t> bytes =
        Replace(BuildLayout(TwoObjectsSave(), inlineList), listHeader.bytes, containerHeader.bytes);
    ASSERT_FALSE(bytes.empty());
    EXPECT_NE(RefusalOf(bytes).find("expected the save object list, found a save object container"), std::string::npos)
        << RefusalOf(bytes);
}

// Moves the array record from the top level into the root's values, to the place where the
// reference to it stood.
TEST(SaveFileRefusal, ArrayInPlaceOfAMemberValueIsRefused) {
    // The format only allows arrays as records of their own; a .NET reader leaves such a
    // member null.
    const std::vector<uint8_t> original = EncodeSaveFile(TwoObjectsSave());
    // The record starts at 0x1ab, 427, right after the root's last value, and is 57 bytes long: 14
    // for kind, id, shape and length, 29 for the element type and its name, 4 for the library id
    // and 10 for two references.
    const std::vector<uint8_t> arrayRecord(original.begin() + 0x1ab, original.begin() + 0x1e4);
    // An array record begins with 07, so this stops the test when the writer's output has shifted
    // and the offsets would cut out something else.
    ASSERT_EQ(arrayRecord.front(), 0x07);
    // Taken out before it is put back, so the file holds the array once; a second copy would use
    // id 4 twice and could be refused for that.
    std::vector<uint8_t> bytes = Replace(original, arrayRecord, {});
    // The five bytes of the reference give way to the 57 of the record, which makes 864 - 57 - 5 +
    // 57 = 859 bytes.
    bytes = Replace(bytes, Hex("09 04 00 00 00"), arrayRecord);
    // Covers both edits: if the first pattern is missing the result is empty, and the second
    // search then finds nothing either.
    ASSERT_FALSE(bytes.empty());
    EXPECT_NE(RefusalOf(bytes).find("BinaryArray (7) is not allowed as the value of saveObjects"), std::string::npos)
        << RefusalOf(bytes);
}

}  // namespace
}  // namespace Kelvane::SaveFileTests
