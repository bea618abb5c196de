/*
 * Turns a SaveFileData into the bytes of a .NET binary-formatter stream. EncodeSaveFile first
 * checks that the data can be stored, then derives the object ids from the number of save objects
 * alone, so a record can refer to objects that are written later. The Write functions append to
 * one buffer through a shared ByteWriter, so the order of the calls is the layout of the file. The
 * finished size is checked last, and data that is refused ends in a SaveFileError with no bytes
 * returned.
 */
#include "platform/framework/save/save_file_writer.h"

#include <limits>
#include <string>
#include <string_view>

#include "platform/framework/save/float_bits.h"
#include "platform/framework/save/save_file_error.h"
#include "platform/framework/save/save_file_layout.h"
#include "platform/framework/save/save_file_reader.h"
#include "platform/framework/save/utf8.h"

namespace Kelvane {

namespace {

using namespace SaveFileFormat;

// Appends to a vector it only refers to, so the vector must outlive the writer. Numbers go out
// lowest byte first whatever the byte order of the machine.
class ByteWriter {
public:
    explicit ByteWriter(std::vector<uint8_t>& out) : out(out) {}

    void Byte(uint8_t value) { out.push_back(value); }
    void Record(RecordType type) { Byte(uint8_t(type)); }
    void Binary(BinaryType type) { Byte(uint8_t(type)); }
    void Primitive(PrimitiveType type) { Byte(uint8_t(type)); }
    void Int32(int32_t value) { UInt(uint32_t(value), 4); }
    void UInt64(uint64_t value) { UInt(value, 8); }
    void Single(float value) { UInt(FloatBits(value), 4); }
    void Boolean(bool value) { Byte(value ? 1 : 0); }
    // The length counts bytes, not characters, and is written seven bits at a time, lowest first,
    // with the high bit set on each byte but the last. A text of 300 bytes gets the prefix AC 02:
    // 300 gives 2C with the high bit added, and 300 >> 7 leaves 2. An empty text is the single
    // byte 0.
    void String(std::string_view text) {
        uint32_t length = uint32_t(text.size());
        while (length >= 0x80) {
            Byte(uint8_t(length | 0x80));
            length >>= 7;
        }
        Byte(uint8_t(length));
        out.insert(out.end(), text.begin(), text.end());
    }

private:
    void UInt(uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) Byte(uint8_t(value >> (8 * i)));
    }

    std::vector<uint8_t>& out;
};

// The size is checked before the text is scanned, and it keeps the narrowing cast in
// ByteWriter::String from losing bits. The name in `what` opens the message, so the log tells
// which text was refused.
void CheckString(std::string_view text, const std::string& what) {
    if (text.size() > size_t(std::numeric_limits<int32_t>::max())) throw SaveFileError(what + " is too long to store");
    if (const auto bad = FindInvalidUtf8(text)) {
        throw SaveFileError(what + " is not valid UTF-8 (byte " + std::to_string(*bad) + ")");
    }
}

// Runs before the first byte is encoded. The casts of the object count and of the text lengths
// further down rely on the limits set here.
void CheckStorable(const SaveFileData& data) {
    CheckString(data.buildId, "buildId");
    if (!data.lastExitTime.IsValid()) throw SaveFileError("lastExitTime is later than 9999-12-31T23:59:59.9999999");
    // Ids run up to 6 + 2N and must stay positive 32-bit integers.
    if (data.saveObjects.size() > size_t(std::numeric_limits<int32_t>::max() - 6) / 2) {
        throw SaveFileError("too many save objects to store: " + std::to_string(data.saveObjects.size()));
    }
    for (size_t i = 0; i < data.saveObjects.size(); ++i) {
        CheckString(data.saveObjects[i].json, "the JSON text of save object " + std::to_string(i));
    }
}

// The object ids the formatter hands out for this graph, in the order it meets the objects.
struct ObjectIds {
    static constexpr int32_t kRecord = 1;
    static constexpr int32_t kLibrary = 2;
    static constexpr int32_t kBuildId = 3;
    static constexpr int32_t kArray = 4;
    static constexpr int32_t kList = 5;
    // The number of save objects, N, from which the ids after the fixed ones follow. With N = 2
    // the containers are 6 and 7, the list's own array is 8 and the JSON texts are 9 and 10, so
    // the ranges never overlap.
    int32_t count;
    int32_t Container(int32_t i) const { return 6 + i; }
    int32_t ListItems() const { return 6 + count; }
    int32_t Json(int32_t i) const { return 7 + count + i; }
};

// Written twice with different array ids, once for the record's array and once for the list's.
// Both hold references to the same container ids, which is what makes the two share their objects.
// With no save objects the record simply ends after the library id.
void WriteContainerArray(ByteWriter& w, int32_t arrayId, const ObjectIds& ids) {
    w.Record(RecordType::BinaryArray);
    w.Int32(arrayId);
    w.Byte(kBinaryArraySingle);
    w.Int32(1);  // rank
    w.Int32(ids.count);
    w.Binary(BinaryType::Class);
    w.String(kContainerClassName);
    w.Int32(ObjectIds::kLibrary);
    for (int32_t i = 0; i < ids.count; ++i) {
        w.Record(RecordType::MemberReference);
        w.Int32(ids.Container(i));
    }
}

// Describes the class first (names, then one type code for each member, then the details some
// types need) and gives the values after that. The values carry no names, so the three sequences
// must all keep the order of kRecordMembers.
void WriteRecord(ByteWriter& w, const SaveFileData& data) {
    w.Record(RecordType::ClassWithMembersAndTypes);
    w.Int32(ObjectIds::kRecord);
    w.String(kRecordClassName);
    w.Int32(int32_t(std::size(kRecordMembers)));
    for (std::string_view name : kRecordMembers) w.String(name);
    for (BinaryType type :
         {BinaryType::String, BinaryType::Primitive, BinaryType::Class, BinaryType::SystemClass, BinaryType::Primitive,
          BinaryType::Primitive, BinaryType::Primitive, BinaryType::Primitive}) {
        w.Binary(type);
    }
    // Details follow in member order, and a String member has none, so buildId is skipped and this
    // one belongs to levelId. The array needs its type name and library id, the list only its type
    // name.
    w.Primitive(PrimitiveType::Int32);
    w.String(kContainerArrayTypeName);
    w.Int32(ObjectIds::kLibrary);
    w.String(kListTypeName);
    w.Primitive(PrimitiveType::Single);
    w.Primitive(PrimitiveType::DateTime);
    w.Primitive(PrimitiveType::Single);
    w.Primitive(PrimitiveType::Single);
    // The library of the record class itself, which closes the description; the values start after
    // it.
    w.Int32(ObjectIds::kLibrary);

    w.Record(RecordType::BinaryObjectString);
    w.Int32(ObjectIds::kBuildId);
    w.String(data.buildId);
    w.Int32(data.levelId);
    w.Record(RecordType::MemberReference);
    w.Int32(ObjectIds::kArray);
    w.Record(RecordType::MemberReference);
    w.Int32(ObjectIds::kList);
    w.Single(data.gameTime);
    w.UInt64(data.lastExitTime.raw);
    w.Single(data.lastFlushTime);
    w.Single(data.runningTime);
}

// Unlike the record and the containers, a system class has no library id at the end of its
// description, so the values follow the primitive types directly. The id before those belongs to
// the array type of _items.
void WriteList(ByteWriter& w, const ObjectIds& ids) {
    w.Record(RecordType::SystemClassWithMembersAndTypes);
    w.Int32(ObjectIds::kList);
    w.String(kListTypeName);
    w.Int32(int32_t(std::size(kListMembers)));
    for (std::string_view name : kListMembers) w.String(name);
    w.Binary(BinaryType::Class);
    w.Binary(BinaryType::Primitive);
    w.Binary(BinaryType::Primitive);
    w.String(kContainerArrayTypeName);
    w.Int32(ObjectIds::kLibrary);
    w.Primitive(PrimitiveType::Int32);
    w.Primitive(PrimitiveType::Int32);

    w.Record(RecordType::MemberReference);
    w.Int32(ids.ListItems());
    w.Int32(ids.count);  // _size
    w.Int32(0);          // _version: the list was built from the array, never changed
}

// Container 0 carries the full class description and must be written before the others, which name
// its id instead of repeating it. The values have the same order in both forms.
void WriteContainer(ByteWriter& w, const SaveObjectContainer& container, int32_t i, const ObjectIds& ids) {
    if (i == 0) {
        w.Record(RecordType::ClassWithMembersAndTypes);
        w.Int32(ids.Container(0));
        w.String(kContainerClassName);
        w.Int32(int32_t(std::size(kContainerMembers)));
        for (std::string_view name : kContainerMembers) w.String(name);
        w.Binary(BinaryType::Primitive);
        w.Binary(BinaryType::String);
        w.Binary(BinaryType::Primitive);
        w.Primitive(PrimitiveType::Int32);
        w.Primitive(PrimitiveType::Boolean);
        w.Int32(ObjectIds::kLibrary);
    } else {
        // Later containers reuse the member layout of the first.
        w.Record(RecordType::ClassWithId);
        w.Int32(ids.Container(i));
        w.Int32(ids.Container(0));
    }
    w.Int32(container.hash);
    w.Record(RecordType::BinaryObjectString);
    w.Int32(ids.Json(i));
    w.String(container.json);
    w.Boolean(container.restored);
}

// Only sizes the reservation, so a wrong guess costs a reallocation and not correctness. A later
// container with a short text takes 30 bytes besides the text: 20 in its own record and 5 for each
// of the two references to it.
size_t EstimateSize(const SaveFileData& data) {
    size_t size = 1024 + data.buildId.size();
    for (const SaveObjectContainer& c : data.saveObjects) size += c.json.size() + 32;
    return size;
}

}  // namespace

std::vector<uint8_t> EncodeSaveFile(const SaveFileData& data) {
    CheckStorable(data);
    const ObjectIds ids{int32_t(data.saveObjects.size())};

    std::vector<uint8_t> out;
    out.reserve(EstimateSize(data));
    ByteWriter w(out);

    w.Record(RecordType::SerializedStreamHeader);
    w.Int32(ObjectIds::kRecord);  // root id
    w.Int32(-1);                  // header id
    w.Int32(1);                   // major version
    w.Int32(0);                   // minor version

    w.Record(RecordType::BinaryLibrary);
    w.Int32(ObjectIds::kLibrary);
    w.String(kLibraryName);

    // Strings and primitives are written in place; the array and the list follow as records
    // of their own, in the order they were referenced, then the containers they share.
    WriteRecord(w, data);
    WriteContainerArray(w, ObjectIds::kArray, ids);
    WriteList(w, ids);
    for (int32_t i = 0; i < ids.count; ++i) WriteContainer(w, data.saveObjects[size_t(i)], i, ids);
    // The list's _items already refers to this id. It comes after the containers because its id, 6
    // + N, follows theirs.
    WriteContainerArray(w, ids.ListItems(), ids);

    w.Record(RecordType::MessageEnd);
    // The reader refuses a larger file before it looks inside: writing one would cost the player
    // the whole save at the next start, where refusing here keeps the file already on disk.
    if (out.size() > kMaxSaveFileBytes) {
        throw SaveFileError("the save would be " + std::to_string(out.size()) + " bytes, more than the " +
                            std::to_string(kMaxSaveFileBytes) + " a save may hold");
    }
    return out;
}

}  // namespace Kelvane
