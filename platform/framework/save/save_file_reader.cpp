/*
 * Turns the bytes of a save file in the .NET binary-formatter layout back into SaveFileData,
 * accepting only the one object graph a save is made of. DecodeSaveFile checks the size and hands
 * the bytes to a Decoder, whose first pass walks the records in order and fills tables of
 * libraries, class layouts and objects by id. Slots keep just an id and an offset, so a record may
 * refer to an object that comes later. After the message end, Resolve follows the ids from the
 * root, checks that the list mirrors the array, and refuses objects that nothing leads to.
 */
#include "platform/framework/save/save_file_reader.h"

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

#include "platform/framework/save/byte_reader.h"
#include "platform/framework/save/save_file_error.h"
#include "platform/framework/save/save_file_layout.h"

namespace Kelvane {

namespace {

using namespace SaveFileFormat;

// Far above the longest name the reader compares with, the list's type name, so the cap only cuts
// short names that could not match anyway.
constexpr size_t kMaxNameBytes = 1024;  // type, member and library names

// What a class record is, told apart by its member names.
enum class Role { Record, List, Container };

enum class Field {
    // One enumeration spans the members of all three classes, so a ClassLayout can keep its member
    // order as a plain vector of Field whatever its role.
    BuildId, LevelId, SaveObjects, SaveObjectsList, GameTime, LastExitTime, LastFlushTime, RunningTime,
    Items, Size, Version,
    Hash, Json, Restored,
};

// The two libraries a save file's types may live in.
enum class Library { Game, Core };

// Serves messages only; the way from a name in the file to an enumerator is in ReadLibrary.
std::string_view LibraryName(Library library) { return library == Library::Game ? kLibraryName : kCoreLibraryName; }

// One row of the tables below. A member passes when its binary type equals type or
// alternativeType; rows with a single legal type repeat it in both, so ReadMemberLayout needs no
// special case.
struct MemberShape {
    std::string_view name;
    Field field;
    BinaryType type;
    BinaryType alternativeType;  // the list may also come as a class of the core library
    // Compared only when the member's binary type is Primitive, so None on the other rows is never
    // looked at.
    PrimitiveType primitive = PrimitiveType::None;
    std::string_view typeName = {};  // of a class or system class member
};

// The names repeat kRecordMembers from save_file_layout.h, so a rename has to be made in both
// places. The same holds for the two tables that follow.
constexpr MemberShape kRecordFields[] = {
    {"buildId", Field::BuildId, BinaryType::String, BinaryType::String},
    {"levelId", Field::LevelId, BinaryType::Primitive, BinaryType::Primitive, PrimitiveType::Int32},
    {"saveObjects", Field::SaveObjects, BinaryType::Class, BinaryType::Class, PrimitiveType::None,
     kContainerArrayTypeName},
    {"saveObjectsList", Field::SaveObjectsList, BinaryType::SystemClass, BinaryType::Class, PrimitiveType::None,
     kListTypeName},
    {"gameTime", Field::GameTime, BinaryType::Primitive, BinaryType::Primitive, PrimitiveType::Single},
    {"lastExitTime", Field::LastExitTime, BinaryType::Primitive, BinaryType::Primitive, PrimitiveType::DateTime},
    {"lastFlushTime", Field::LastFlushTime, BinaryType::Primitive, BinaryType::Primitive, PrimitiveType::Single},
    {"runningTime", Field::RunningTime, BinaryType::Primitive, BinaryType::Primitive, PrimitiveType::Single},
};
// The list and the container have three members each, so the count cannot tell them apart and
// ClassifyMembers goes by the names.
constexpr MemberShape kListFields[] = {
    {"_items", Field::Items, BinaryType::Class, BinaryType::Class, PrimitiveType::None, kContainerArrayTypeName},
    {"_size", Field::Size, BinaryType::Primitive, BinaryType::Primitive, PrimitiveType::Int32},
    {"_version", Field::Version, BinaryType::Primitive, BinaryType::Primitive, PrimitiveType::Int32},
};
constexpr MemberShape kContainerFields[] = {
    {"hash", Field::Hash, BinaryType::Primitive, BinaryType::Primitive, PrimitiveType::Int32},
    {"json", Field::Json, BinaryType::String, BinaryType::String},
    {"restored", Field::Restored, BinaryType::Primitive, BinaryType::Primitive, PrimitiveType::Boolean},
};

// The list's type is the core library's; every other type is the game's.
Library LibraryOfType(std::string_view typeName) { return typeName == kListTypeName ? Library::Core : Library::Game; }

// ReadMemberLayout settles the role by member names first and compares the class name with this
// afterwards, so a wrong class name gets a message saying which class it was taken for.
std::string_view TypeNameOf(Role role) {
    switch (role) {
        case Role::Record: return kRecordClassName;
        case Role::List: return kListTypeName;
        case Role::Container: return kContainerClassName;
    }
    return {};
}

// These tables drive both ClassifyMembers and the type checks in ReadMemberLayout. A member added
// here also needs a case in the matching Read...Values method; without it the value's bytes stay
// unread and the next read starts in the wrong place.
std::span<const MemberShape> FieldsOf(Role role) {
    switch (role) {
        case Role::Record: return kRecordFields;
        case Role::List: return kListFields;
        case Role::Container: return kContainerFields;
    }
    return {};
}

const char* RoleName(Role role) {
    switch (role) {
        case Role::Record: return "the save file record";
        case Role::List: return "the save object list";
        case Role::Container: return "a save object container";
    }
    return "?";
}

std::string RecordName(uint8_t type) {
    // The index is the record type byte, so the order must not change. The list runs past the
    // RecordType enumeration so that messages can also name kinds the reader refuses.
    static constexpr const char* kNames[] = {
        "SerializedStreamHeader", "ClassWithId", "SystemClassWithMembers", "ClassWithMembers",
        "SystemClassWithMembersAndTypes", "ClassWithMembersAndTypes", "BinaryObjectString", "BinaryArray",
        "MemberPrimitiveTyped", "MemberReference", "ObjectNull", "MessageEnd", "BinaryLibrary",
        "ObjectNullMultiple256", "ObjectNullMultiple", "ArraySinglePrimitive", "ArraySingleObject",
        "ArraySingleString", "CrossAppDomainMap", "CrossAppDomainString", "CrossAppDomainAssembly", "MethodCall",
        "MethodReturn"};
    // The table covers 0 to 22: byte 22 gives "MethodReturn (22)", byte 23 gives "unknown record
    // kind 23".
    if (type < std::size(kNames)) return std::string(kNames[type]) + " (" + std::to_string(type) + ")";
    return "unknown record kind " + std::to_string(type);
}

// Only picks the wording of a refusal. For a Single member, type 4 is reported as not existing,
// while type 6 is reported as 6 where 11 was expected.
bool IsKnownPrimitive(uint8_t type) { return type >= 1 && type <= 16 && type != 4; }

// The member layout of a class record, in the order its values follow it.
struct ClassLayout {
    Role role;
    // The order is the one the file names the members in, not that of the tables. Values carry no
    // member name of their own, so this order is the only thing that ties a value to its field.
    std::vector<Field> members;
};

// A slot that holds an object: its id (0 for null) and where it was written, for messages.
struct Ref {
    // Zero is free to mean null because ReadNewId and ReadReference refuse ids below 1.
    int32_t id = 0;
    size_t offset = 0;
};

// Holds the values as they stand in the stream; the three Refs are resolved only in Resolve, since
// the array they lead to is a record of its own that comes later.
struct RecordObject {
    Ref buildId, saveObjects, saveObjectsList;
    int32_t levelId = 0;
    float gameTime = 0, lastFlushTime = 0, runningTime = 0;
    uint64_t lastExitTime = 0;
};
struct ListObject {
    Ref items;
    // Number of entries in use. The items array may be longer, the rest being spare capacity.
    int32_t size = 0;
};
struct ContainerObject {
    int32_t hash = 0;
    Ref json;
    bool restored = false;
};
// Only the non-null elements are kept, with their index, so a long run of nulls costs nothing.
struct ArrayObject {
    // Counts nulls as well, so it can exceed elements.size(): a length of 4 with two containers
    // and a run of two nulls gives two elements.
    int32_t length = 0;
    std::vector<std::pair<int32_t, Ref>> elements;
};
struct StringObject {
    std::string value;
};

using Object = std::variant<RecordObject, ListObject, ContainerObject, ArrayObject, StringObject>;

template <typename T>
constexpr const char* KindName() {
    // The last return stands for StringObject, so a new alternative in Object needs a line of its
    // own here or messages will call it a string.
    if constexpr (std::is_same_v<T, RecordObject>) return "the save file record";
    if constexpr (std::is_same_v<T, ListObject>) return "a list";
    if constexpr (std::is_same_v<T, ContainerObject>) return "a save object container";
    if constexpr (std::is_same_v<T, ArrayObject>) return "an array";
    return "a string";
}

struct StoredObject {
    Object object;
    // Offset of the record's type byte, used when Resolve finds the object unreachable.
    size_t offset;
};

// Reads the records in one pass into a table of objects, then follows the references from
// the root. Records nest only along the fixed shape of the graph (a list inside the record, a
// container inside an array, a string inside a container), so the recursion depth is bounded
// whatever the bytes say.
class Decoder {
public:
    explicit Decoder(std::span<const uint8_t> bytes) : in(bytes) {}

    // The order is fixed: the root record is read against the root id from the header, and Resolve
    // needs the complete object table because references may point forward.
    SaveFileData Run() {
        ReadHeader();
        ReadRoot();
        while (ReadTopLevelRecord()) {
        }
        // The message end must be the last byte of the input; trailing bytes are refused rather
        // than dropped.
        if (in.Remaining() != 0) {
            in.Fail(std::to_string(in.Remaining()) + " bytes follow the end of the message");
        }
        return Resolve();
    }

private:
    // ---- first pass: records -------------------------------------------------------------

    void ReadHeader() {
        const uint8_t type = in.ReadByte("the header");
        if (type != uint8_t(RecordType::SerializedStreamHeader)) {
            in.FailAt(0, "the file does not start with a serialization header (found " + RecordName(type) + ")");
        }
        const size_t rootAt = in.Offset();
        rootId = in.ReadInt32("the root id");
        if (rootId <= 0) in.FailAt(rootAt, "the root id " + std::to_string(rootId) + " is not a positive id");
        // Read to move past it; its value is neither checked nor kept.
        in.ReadInt32("the header id");
        // Taken before both version numbers, so the message points at the major version even when
        // the minor one is at fault.
        const size_t versionAt = in.Offset();
        const int32_t major = in.ReadInt32("the major version");
        const int32_t minor = in.ReadInt32("the minor version");
        if (major != 1 || minor != 0) {
            in.FailAt(versionAt, "format version " + std::to_string(major) + "." + std::to_string(minor) +
                                     " is not 1.0");
        }
    }

    void ReadRoot() {
        // The root class names its library by id, and ReadLibraryReference accepts only ids
        // already defined, so the library records have to come first.
        SkipLibraries();
        const size_t at = in.Offset();
        const uint8_t type = in.ReadByte("the root record");
        // ClassWithId cannot stand here, as there is no earlier class record whose layout it could
        // borrow.
        if (type != uint8_t(RecordType::ClassWithMembersAndTypes)) {
            in.FailAt(at, "expected the save file record, found " + RecordName(type));
        }
        const int32_t id = ReadClassRecord(RecordType(type), Role::Record, at);
        // Checked after the whole record has been read, so an error inside the record is reported
        // before a mismatched root id.
        if (id != rootId) {
            in.FailAt(at, "the first record has id " + std::to_string(id) + " but the header names root id " +
                              std::to_string(rootId));
        }
    }

    // Returns false at the end of the message.
    bool ReadTopLevelRecord() {
        // These are the objects that slots refer to by id: the arrays above all, but also classes
        // and strings that were not written inside the slot that uses them. References and nulls
        // have no meaning outside a slot and end in FailUnexpected.
        const size_t at = in.Offset();
        const uint8_t type = in.ReadByte("the next record (the message end is missing)");
        switch (RecordType(type)) {
            case RecordType::MessageEnd: return false;
            case RecordType::BinaryLibrary: ReadLibrary(); return true;
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::SystemClassWithMembersAndTypes:
            // No role is expected, so ReadClassRecord accepts a list or a container here and
            // refuses a second save file record.
            case RecordType::ClassWithId: ReadClassRecord(RecordType(type), std::nullopt, at); return true;
            case RecordType::BinaryArray: ReadArrayRecord(at); return true;
            case RecordType::BinaryObjectString: ReadStringRecord(at); return true;
            default: FailUnexpected(at, type, "a record of its own");
        }
    }

    [[noreturn]] void FailUnexpected(size_t at, uint8_t type, const std::string& where) const {
        // These two kinds leave out the member types that ReadMemberLayout checks against the
        // tables, so they get a message of their own instead of the general one.
        if (type == uint8_t(RecordType::SystemClassWithMembers) || type == uint8_t(RecordType::ClassWithMembers)) {
            in.FailAt(at, RecordName(type) + " (a class without member types) is not supported");
        }
        in.FailAt(at, RecordName(type) + " is not allowed as " + where);
    }

    int32_t ReadNewId(std::string_view what) {
        const size_t at = in.Offset();
        const int32_t id = in.ReadInt32(what);
        if (id <= 0) in.FailAt(at, std::string(what) + " " + std::to_string(id) + " is not a positive id");
        // Libraries, classes, strings and arrays share this one set, so an id names one thing in
        // the whole file. The emplace calls into libraries and objects rely on it, since emplace
        // would silently keep the first entry on a repeat.
        if (!usedIds.insert(id).second) in.FailAt(at, std::string(what) + " " + std::to_string(id) + " is used twice");
        return id;
    }

    void ReadLibrary() {
        const int32_t id = ReadNewId("library id");
        const size_t nameAt = in.Offset();
        const std::string name = in.ReadString("a library name", kMaxNameBytes);
        // The name must match in full, version and token included. The same library may appear
        // under several ids, because the map leads from id to Library and later checks compare the
        // Library, not the id.
        if (name == kLibraryName) {
            libraries.emplace(id, Library::Game);
        } else if (name == kCoreLibraryName) {
            libraries.emplace(id, Library::Core);
        } else {
            in.FailAt(nameAt, "library " + std::to_string(id) + " is named " + Quoted(name) +
                                  "; the save file's types live in " + Quoted(kLibraryName) + " and " +
                                  Quoted(kCoreLibraryName));
        }
    }

    // Built by appending: g++ 12 at -O2 misreads `"\"" + std::string(text) + "\""` as an overlapping copy.
    static std::string Quoted(std::string_view text) {
        std::string quoted;
        quoted.reserve(text.size() + 2);
        quoted += '"';
        quoted += text;
        quoted += '"';
        return quoted;
    }

    void SkipLibraries() {
        // Peeking leaves the first byte that is not a library record unread, for the caller to
        // take as its own record type.
        while (in.PeekByte("the next record") == uint8_t(RecordType::BinaryLibrary)) {
            in.ReadByte("a library record");
            ReadLibrary();
        }
    }

    // `owner` names what the library holds, for the message when it is the other library.
    void ReadLibraryReference(std::string_view what, const std::string& owner, Library expected) {
        // The id is looked up among the libraries read so far, so a library must be defined before
        // its first use, unlike objects, which may be referred to ahead of their record.
        const size_t at = in.Offset();
        const int32_t id = in.ReadInt32(what);
        const auto it = libraries.find(id);
        if (it == libraries.end()) {
            in.FailAt(at, std::string(what) + " " + std::to_string(id) + " names no library defined before it");
        }
        if (it->second != expected) {
            in.FailAt(at, owner + " belongs to library " + std::to_string(id) + " (" + Quoted(LibraryName(it->second)) +
                              "), not to " + Quoted(LibraryName(expected)));
        }
    }

    // Reads a type name that must be `expected`; `what` starts the message when it is not.
    void ReadTypeName(std::string_view expected, const std::string& what, std::string_view instead) {
        // The offset is that of the name itself, taken before reading, so the message points at
        // the name and not behind it.
        const size_t at = in.Offset();
        const std::string name = in.ReadString("a type name", kMaxNameBytes);
        if (name != expected) {
            in.FailAt(at, what + " " + Quoted(name) + ", not " + std::string(instead) + Quoted(expected));
        }
    }

    std::shared_ptr<const ClassLayout> ReadMemberLayout(RecordType type, std::optional<Role> expected, size_t at) {
        const size_t nameAt = in.Offset();
        const std::string className = in.ReadString("a class name", kMaxNameBytes);
        const size_t countAt = in.Offset();
        const int32_t count = in.ReadInt32("the member count");
        // Three is the list or the container, eight the record. Checking before the loop keeps a
        // huge count from making it read name after name.
        if (count != 3 && count != 8) {
            in.FailAt(countAt, "a class with " + std::to_string(count) + " members is no part of the save file");
        }
        std::vector<std::string> names;
        for (int32_t i = 0; i < count; ++i) names.push_back(in.ReadString("a member name", kMaxNameBytes));

        auto layout = std::make_shared<ClassLayout>();
        // The role comes from the member names alone; the checks that follow then hold the
        // expected role and the class name against it.
        layout->role = ClassifyMembers(names, countAt);
        if (expected && layout->role != *expected) {
            in.FailAt(at, std::string("expected ") + RoleName(*expected) + ", found " + RoleName(layout->role));
        }
        if (className != TypeNameOf(layout->role)) {
            in.FailAt(nameAt, std::string(RoleName(layout->role)) + " is named " + Quoted(className) + ", not " +
                                  Quoted(TypeNameOf(layout->role)));
        }
        const auto fields = FieldsOf(layout->role);
        std::vector<const MemberShape*> shapes;
        for (const std::string& name : names) {
            // The search cannot come up empty, since ClassifyMembers has matched each name to this
            // same table. The pointers stay valid because the tables are constants.
            shapes.push_back(&*std::find_if(fields.begin(), fields.end(), [&](const MemberShape& f) { return f.name == name; }));
            // Keeps the file's order: names {json, hash, restored} give {Json, Hash, Restored},
            // and ReadContainerValues will then read the string first.
            layout->members.push_back(shapes.back()->field);
        }

        // The stream gives the binary types of all members first and only then the extra details
        // of each, which is why this takes two loops. The type found is kept, not the one from the
        // table, since the list member may have either of two and they differ in what follows.
        std::vector<uint8_t> types;
        for (const MemberShape* shape : shapes) {
            const size_t typeAt = in.Offset();
            const uint8_t binaryType = in.ReadByte("a member type");
            if (binaryType != uint8_t(shape->type) && binaryType != uint8_t(shape->alternativeType)) {
                in.FailAt(typeAt, "member " + std::string(shape->name) + " has binary type " +
                                      std::to_string(binaryType) + ", expected " + std::to_string(uint8_t(shape->type)));
            }
            types.push_back(binaryType);
        }
        for (size_t i = 0; i < shapes.size(); ++i) {
            switch (BinaryType(types[i])) {
                case BinaryType::Primitive: {
                    const size_t primitiveAt = in.Offset();
                    const uint8_t primitive = in.ReadByte("a primitive member type");
                    if (!IsKnownPrimitive(primitive)) {
                        in.FailAt(primitiveAt, "primitive type " + std::to_string(primitive) + " does not exist");
                    }
                    if (primitive != uint8_t(shapes[i]->primitive)) {
                        in.FailAt(primitiveAt, "member " + std::string(shapes[i]->name) + " has primitive type " +
                                                   std::to_string(primitive) + ", expected " +
                                                   std::to_string(uint8_t(shapes[i]->primitive)));
                    }
                    break;
                }
                case BinaryType::SystemClass:
                case BinaryType::Class: {
                    const std::string member(shapes[i]->name);
                    ReadTypeName(shapes[i]->typeName, "member " + member + " has type", "");
                    // A Class member is followed by a type name and a library id, a SystemClass
                    // member by the name alone. Reading an id after a SystemClass would swallow
                    // the first bytes of the next detail.
                    if (BinaryType(types[i]) == BinaryType::Class) {
                        ReadLibraryReference("the library id of a member type", "the type of member " + member,
                                             LibraryOfType(shapes[i]->typeName));
                    }
                    break;
                }
                default: break;  // String: no further information
            }
        }
        if (type == RecordType::ClassWithMembersAndTypes) {
            // A system class record carries no library id, so nothing is read for it. By now
            // className equals the role's own name, so the list is expected in the core library
            // and the other two in the game's.
            ReadLibraryReference("the library id of a class", RoleName(layout->role), LibraryOfType(className));
        }
        return layout;
    }

    Role ClassifyMembers(const std::vector<std::string>& names, size_t at) const {
        for (Role role : {Role::Record, Role::List, Role::Container}) {
            const auto fields = FieldsOf(role);
            if (fields.size() != names.size()) continue;
            // Sized for the largest table, the record's eight members; a ninth needs a larger
            // array and a change to the count check in ReadMemberLayout.
            std::array<bool, 8> seen{};
            bool fits = true;
            for (const std::string& name : names) {
                const auto it = std::find_if(fields.begin(), fields.end(), [&](const MemberShape& f) { return f.name == name; });
                const size_t index = size_t(it - fields.begin());
                // Together with the equal sizes, refusing repeats makes this an exact match in any
                // order: {hash, hash, json} has the right count but fails on the second hash.
                if (it == fields.end() || seen[index]) {
                    fits = false;
                    break;
                }
                seen[index] = true;
            }
            if (fits) return role;
        }
        std::string list;
        for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
        in.FailAt(at, "a class with the members {" + list + "} is no part of the save file");
    }

    // After the record type byte; reads the class record and the values that follow it.
    int32_t ReadClassRecord(RecordType type, std::optional<Role> expected, size_t at) {
        // The id belongs to the new object. For ClassWithId a second id follows, naming an earlier
        // class record whose layout is reused, so the member names and types are not written
        // again.
        const int32_t id = ReadNewId("object id");
        std::shared_ptr<const ClassLayout> layout;
        if (type == RecordType::ClassWithId) {
            const size_t metadataAt = in.Offset();
            const int32_t metadataId = in.ReadInt32("the metadata id");
            const auto it = layouts.find(metadataId);
            if (it == layouts.end()) {
                in.FailAt(metadataAt, "metadata id " + std::to_string(metadataId) + " names no class record before it");
            }
            layout = it->second;
            if (expected && layout->role != *expected) {
                in.FailAt(at, std::string("expected ") + RoleName(*expected) + ", found " + RoleName(layout->role));
            }
        } else {
            layout = ReadMemberLayout(type, expected, at);
        }
        // An empty `expected` compares unequal to Role::Record, so only the call from ReadRoot
        // gets past this line with a record.
        if (layout->role == Role::Record && expected != Role::Record) in.FailAt(at, "a second save file record");
        const bool systemRecord = type == RecordType::SystemClassWithMembersAndTypes;
        // ClassWithId counts as no system record here; its layout was checked when it was first
        // read.
        if (systemRecord && layout->role != Role::List) {
            in.FailAt(at, std::string(RoleName(layout->role)) + " cannot be a system class");
        }
        // Also done for ClassWithId, so a later record may name any earlier object of the class as
        // its metadata id, not just the first. The layout is shared, not copied.
        layouts[id] = layout;

        switch (layout->role) {
            case Role::Record: Store(id, ReadRecordValues(*layout), at); break;
            case Role::List: Store(id, ReadListValues(*layout), at); break;
            case Role::Container: Store(id, ReadContainerValues(*layout), at); break;
        }
        return id;
    }

    // Called once the values are read, so nested objects enter the table before the one that holds
    // them.
    void Store(int32_t id, Object object, size_t at) { objects.emplace(id, StoredObject{std::move(object), at}); }

    uint64_t ReadDateTime() {
        const size_t at = in.Offset();
        const uint64_t raw = in.ReadUInt64("lastExitTime");
        // Only the bits under the mask are compared, but the raw value is returned whole, so the
        // bits outside it reach SaveFileData unchanged.
        if ((raw & SaveDateTime::kTicksMask) > SaveDateTime::kMaxTicks) in.FailAt(at, "lastExitTime is beyond year 9999");
        return raw;
    }

    RecordObject ReadRecordValues(const ClassLayout& layout) {
        RecordObject r;
        // Reads the values in the file's member order. Each case must consume exactly what its
        // member occupies, since nothing in the stream marks where the next value begins.
        for (Field field : layout.members) {
            switch (field) {
                case Field::BuildId: r.buildId = ReadStringSlot("buildId"); break;
                case Field::LevelId: r.levelId = in.ReadInt32("levelId"); break;
                case Field::SaveObjects: r.saveObjects = ReadArraySlot("saveObjects"); break;
                case Field::SaveObjectsList: r.saveObjectsList = ReadClassSlot(Role::List, "saveObjectsList"); break;
                case Field::GameTime: r.gameTime = in.ReadSingle("gameTime"); break;
                case Field::LastExitTime: r.lastExitTime = ReadDateTime(); break;
                case Field::LastFlushTime: r.lastFlushTime = in.ReadSingle("lastFlushTime"); break;
                case Field::RunningTime: r.runningTime = in.ReadSingle("runningTime"); break;
                default: break;
            }
        }
        return r;
    }

    ListObject ReadListValues(const ClassLayout& layout) {
        ListObject list;
        for (Field field : layout.members) {
            switch (field) {
                case Field::Items: list.items = ReadArraySlot("the list's items"); break;
                case Field::Size: {
                    const size_t at = in.Offset();
                    list.size = in.ReadInt32("the list's size");
                    if (list.size < 0) in.FailAt(at, "the list's size " + std::to_string(list.size) + " is negative");
                    break;
                }
                // Read for its bytes only; the version does not reach SaveFileData.
                case Field::Version: in.ReadInt32("the list's version"); break;
                default: break;
            }
        }
        return list;
    }

    ContainerObject ReadContainerValues(const ClassLayout& layout) {
        ContainerObject c;
        for (Field field : layout.members) {
            switch (field) {
                case Field::Hash: c.hash = in.ReadInt32("hash"); break;
                case Field::Json: c.json = ReadStringSlot("json"); break;
                case Field::Restored: c.restored = in.ReadBoolean("restored"); break;
                default: break;
            }
        }
        return c;
    }

    // After the record type byte.
    int32_t ReadStringRecord(size_t at) {
        const int32_t id = ReadNewId("string id");
        // No cap on the string itself, unlike names, since a payload may be long; the bound is the
        // size of the whole file, checked in DecodeSaveFile.
        Store(id, StringObject{in.ReadString("a string", std::numeric_limits<size_t>::max())}, at);
        return id;
    }

    // After the record type byte.
    int32_t ReadArrayRecord(size_t at) {
        const int32_t id = ReadNewId("array id");
        const size_t shapeAt = in.Offset();
        const uint8_t arrayType = in.ReadByte("the array type");
        const int32_t rank = in.ReadInt32("the array rank");
        // With rank 1 and this array type, a single length follows and no lower bounds, which is
        // the layout the next reads count on.
        if (arrayType != kBinaryArraySingle || rank != 1) {
            in.FailAt(shapeAt, "only single-dimension arrays are part of the save file (array type " +
                                   std::to_string(arrayType) + ", rank " + std::to_string(rank) + ")");
        }
        const size_t lengthAt = in.Offset();
        ArrayObject array;
        array.length = in.ReadInt32("the array length");
        if (array.length < 0) in.FailAt(lengthAt, "the array length " + std::to_string(array.length) + " is negative");
        const size_t typeAt = in.Offset();
        const uint8_t elementType = in.ReadByte("the array element type");
        if (elementType != uint8_t(BinaryType::Class)) {
            in.FailAt(typeAt, "an array of binary type " + std::to_string(elementType) + " is no part of the save file");
        }
        ReadTypeName(kContainerClassName, "an array of", "of ");
        ReadLibraryReference("the library id of the array element type", "the element type of an array", Library::Game);
        // The length reserves no memory: the element vector grows only as element records are
        // read, so a huge length in a short file costs nothing.
        ReadArrayElements(array);
        Store(id, std::move(array), at);
        return id;
    }

    void ReadArrayElements(ArrayObject& array) {
        // 64 bits wide, so that adding a run to the count cannot overflow: both may be near
        // 2147483647, and the sum of two such values does not fit in 32 bits.
        int64_t filled = 0;
        // Length 4 with a reference, a reference and a run of 2 gives elements at 0 and 1, then
        // filled goes from 2 to 4 and the loop ends. A length of 0 reads nothing.
        while (filled < array.length) {
            const size_t at = in.Offset();
            const uint8_t type = in.ReadByte("an array element");
            int64_t nulls = 0;
            switch (RecordType(type)) {
                // A library may stand between elements. It fills no slot, so `continue` goes past
                // the null count below.
                case RecordType::BinaryLibrary: ReadLibrary(); continue;
                case RecordType::ObjectNull: nulls = 1; break;
                case RecordType::ObjectNullMultiple256:
                    nulls = in.ReadByte("a null count");
                    // A run of zero would leave filled where it is, so it is refused rather than
                    // read as an element that is none.
                    if (nulls == 0) in.FailAt(at, "a run of zero nulls");
                    break;
                case RecordType::ObjectNullMultiple:
                    nulls = in.ReadInt32("a null count");
                    if (nulls <= 0) in.FailAt(at, "a run of " + std::to_string(nulls) + " nulls");
                    break;
                case RecordType::MemberReference:
                    array.elements.emplace_back(int32_t(filled), ReadReference(at));
                    ++filled;
                    continue;
                case RecordType::ClassWithMembersAndTypes:
                case RecordType::ClassWithId:
                    array.elements.emplace_back(int32_t(filled), Ref{ReadClassRecord(RecordType(type), Role::Container, at), at});
                    ++filled;
                    continue;
                default: FailUnexpected(at, type, "an array element");
            }
            // Needed only for runs: a single element always fits, because the loop condition
            // leaves at least one free slot.
            if (filled + nulls > array.length) {
                in.FailAt(at, "a run of " + std::to_string(nulls) + " nulls overruns the array length " +
                                  std::to_string(array.length));
            }
            filled += nulls;
        }
    }

    // After the MemberReference type byte.
    Ref ReadReference(size_t at) {
        const size_t idAt = in.Offset();
        const int32_t id = in.ReadInt32("a reference");
        // Only the sign is checked here. Whether the object exists and has the right type is left
        // to Follow, once all records have been read.
        if (id <= 0) in.FailAt(idAt, "a reference to " + std::to_string(id) + ", which is not a positive id");
        return Ref{id, at};
    }

    Ref ReadStringSlot(std::string_view what) {
        const size_t at = in.Offset();
        // Unlike array and class slots, a string slot does not skip libraries first, so a library
        // record at this point is refused.
        const uint8_t type = in.ReadByte(what);
        switch (RecordType(type)) {
            case RecordType::BinaryObjectString: return Ref{ReadStringRecord(at), at};
            case RecordType::MemberReference: return ReadReference(at);
            case RecordType::ObjectNull: return Ref{0, at};
            default: FailUnexpected(at, type, "the value of " + std::string(what));
        }
    }

    // Arrays are never written in place of a member value, only as records of their own.
    Ref ReadArraySlot(std::string_view what) {
        // Library records may come between the members of a class; they are taken in before the
        // offset is noted, so messages point at the value itself.
        SkipLibraries();
        const size_t at = in.Offset();
        const uint8_t type = in.ReadByte(what);
        switch (RecordType(type)) {
            case RecordType::MemberReference: return ReadReference(at);
            case RecordType::ObjectNull: return Ref{0, at};
            default: FailUnexpected(at, type, "the value of " + std::string(what));
        }
    }

    Ref ReadClassSlot(Role expected, std::string_view what) {
        SkipLibraries();
        const size_t at = in.Offset();
        const uint8_t type = in.ReadByte(what);
        switch (RecordType(type)) {
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::SystemClassWithMembersAndTypes:
            // The role is passed on, so a class of another role written in place fails at once; a
            // reference to one fails later, in Follow.
            case RecordType::ClassWithId: return Ref{ReadClassRecord(RecordType(type), expected, at), at};
            case RecordType::MemberReference: return ReadReference(at);
            case RecordType::ObjectNull: return Ref{0, at};
            default: FailUnexpected(at, type, "the value of " + std::string(what));
        }
    }

    // ---- second pass: references --------------------------------------------------------

    template <typename T>
    const T& Follow(Ref ref, const std::string& what) {
        // Turns a Ref into the object it names, which must exist and be of type T. The returned
        // reference stays valid through the second pass, as nothing is added to `objects` any
        // more.
        if (ref.id == 0) in.FailAt(ref.offset, what + " is null");
        const auto it = objects.find(ref.id);
        if (it == objects.end()) {
            const char* found = libraries.contains(ref.id) ? ", which is a library" : ", which the file does not hold";
            in.FailAt(ref.offset, what + " refers to object " + std::to_string(ref.id) + found);
        }
        const T* object = std::get_if<T>(&it->second.object);
        if (!object) {
            const char* found = std::visit([](const auto& o) { return KindName<std::decay_t<decltype(o)>>(); },
                                           it->second.object);
            in.FailAt(ref.offset, what + " refers to object " + std::to_string(ref.id) + ", which is " + found +
                                      ", not " + KindName<T>());
        }
        // Marked only after the type check, and read again at the end of Resolve to find objects
        // that nothing refers to.
        reached.insert(ref.id);
        return *object;
    }

    std::string FollowString(Ref ref, const std::string& what) {
        // A null string reads as empty: the game cannot tell the two apart.
        if (ref.id == 0) return {};
        return Follow<StringObject>(ref, what).value;
    }

    SaveFileData Resolve() {
        // ReadRoot has already matched this id to the first record, so the offset of 0 is only a
        // placeholder for messages.
        const RecordObject& record = Follow<RecordObject>(Ref{rootId, 0}, "the root");
        SaveFileData data;
        data.buildId = FollowString(record.buildId, "buildId");
        data.levelId = record.levelId;
        data.gameTime = record.gameTime;
        data.lastExitTime = SaveDateTime{record.lastExitTime};
        data.lastFlushTime = record.lastFlushTime;
        data.runningTime = record.runningTime;

        const ArrayObject& array = Follow<ArrayObject>(record.saveObjects, "saveObjects");
        // Nulls are not kept as elements, so a shortfall means nulls: length 5 with 4 elements
        // holds one. Past this check, element i sits at index i, which the comparison with the
        // list relies on.
        if (array.elements.size() != size_t(array.length)) {
            in.FailAt(record.saveObjects.offset, "saveObjects holds null entries");
        }
        data.saveObjects.reserve(array.elements.size());
        std::unordered_set<int32_t> containers;
        for (const auto& [index, ref] : array.elements) {
            const std::string what = "saveObjects[" + std::to_string(index) + "]";
            const ContainerObject& c = Follow<ContainerObject>(ref, what);
            // Two entries may not share a container, even though the format itself would allow two
            // references to one object.
            if (!containers.insert(ref.id).second) in.FailAt(ref.offset, what + " repeats container " + std::to_string(ref.id));
            data.saveObjects.push_back({c.hash, FollowString(c.json, what + ".json"), c.restored});
        }

        const ListObject& list = Follow<ListObject>(record.saveObjectsList, "saveObjectsList");
        // This may be the very array saveObjects refers to or a second one; the checks below
        // compare the contents and accept both.
        const ArrayObject& items = Follow<ArrayObject>(list.items, "the list's items");
        // A list of size 3 over an array of length 4 passes, one of size 5 does not.
        if (list.size > items.length) {
            in.FailAt(list.items.offset, "the list's size " + std::to_string(list.size) + " exceeds its capacity " +
                                             std::to_string(items.length));
        }
        if (list.size != array.length) {
            in.FailAt(record.saveObjectsList.offset, "saveObjectsList holds " + std::to_string(list.size) +
                                                         " entries but saveObjects " + std::to_string(array.length));
        }
        // The list holds the same containers as the array, in the same order; the spare
        // capacity after them is empty.
        if (items.elements.size() != size_t(list.size)) {
            in.FailAt(list.items.offset, "the list's items are not its " + std::to_string(list.size) +
                                             " entries followed by empty capacity");
        }
        for (size_t i = 0; i < items.elements.size(); ++i) {
            const auto& [index, ref] = items.elements[i];
            // The index test finds gaps: with size 3 and containers at 0, 1 and 3, the third has
            // index 3 where i is 2. Comparing ids is enough for the rest, as each container of
            // saveObjects has already been followed and type-checked.
            if (index != int32_t(i) || ref.id != array.elements[i].second.id) {
                in.FailAt(ref.offset, "saveObjectsList[" + std::to_string(index) + "] is not saveObjects[" +
                                          std::to_string(index) + "]");
            }
            reached.insert(ref.id);
        }

        // The result has no place for an object outside the graph, so one is refused instead of
        // being lost without notice. The map has no fixed order, so with several such objects it
        // is open which is reported.
        for (const auto& [id, stored] : objects) {
            if (!reached.contains(id)) {
                in.FailAt(stored.offset, "object " + std::to_string(id) + " is not reachable from the save file record");
            }
        }
        return data;
    }

    SaveFileFormat::ByteReader in;
    int32_t rootId = 0;
    std::unordered_set<int32_t> usedIds;
    // Keyed by the id in the file; Follow also looks here to say that a reference leads to a
    // library.
    std::unordered_map<int32_t, Library> libraries;
    // Holds an entry for each class object, not just each class, since any of their ids may serve
    // as a metadata id.
    std::unordered_map<int32_t, std::shared_ptr<const ClassLayout>> layouts;
    std::unordered_map<int32_t, StoredObject> objects;
    std::unordered_set<int32_t> reached;
};

}  // namespace

SaveFileData DecodeSaveFile(std::span<const uint8_t> bytes) {
    // Comes before any parsing, so an oversized input is turned away without a byte being read.
    if (bytes.size() > kMaxSaveFileBytes) {
        throw SaveFileError("save file refused as too large: " + std::to_string(bytes.size()) +
                            " bytes is more than the " + std::to_string(kMaxSaveFileBytes) + " a save may hold");
    }
    // A Decoder serves one file: its tables and read position start empty and are not reset by
    // Run.
    return Decoder(bytes).Run();
}

}  // namespace Kelvane
