#pragma once
// Names and codes of the binary-formatter records that make up the save file. Changing a name
// changes the bytes of every file written from then on, and the reader refuses files that name
// any other type or library, as a .NET reader would: a name is part of the format.
#include <cstdint>
#include <string_view>

namespace Kelvane::SaveFileFormat {

inline constexpr std::string_view kLibraryName = "Dunmoor, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
// The library of the list's type when a writer gives it a library of its own instead of writing
// it as a system class.
inline constexpr std::string_view kCoreLibraryName =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
inline constexpr std::string_view kRecordClassName = "Dunmoor.SaveFile";
inline constexpr std::string_view kContainerClassName = "Dunmoor.SaveObjectContainer";
inline constexpr std::string_view kContainerArrayTypeName = "Dunmoor.SaveObjectContainer[]";
inline constexpr std::string_view kListTypeName =
    "System.Collections.Generic.List`1[[Dunmoor.SaveObjectContainer, "
    "Dunmoor, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null]]";

// Member names, in declaration order.
inline constexpr std::string_view kRecordMembers[] = {"buildId",  "levelId",      "saveObjects",   "saveObjectsList",
                                                      "gameTime", "lastExitTime", "lastFlushTime", "runningTime"};
inline constexpr std::string_view kListMembers[] = {"_items", "_size", "_version"};
inline constexpr std::string_view kContainerMembers[] = {"hash", "json", "restored"};

enum class RecordType : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
};

enum class BinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : uint8_t {
    None = 0,  // not a primitive member
    Boolean = 1,
    Int32 = 8,
    Single = 11,
    DateTime = 13,
};

inline constexpr uint8_t kBinaryArraySingle = 0;

}  // namespace Kelvane::SaveFileFormat
