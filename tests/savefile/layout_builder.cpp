/*
 * Turns save data and a set of layout options into the bytes of a save file, working out records,
 * ids and references without calling the writer. Build sets the record order, and an option can
 * move a record inside another one or drop it. Ids follow from fixed positions and the container
 * count, so a record can refer to one that is written later. A class record's values are written
 * by looping over the same member list as its header, which keeps types and values in step when
 * the order is reversed.
 */
#include "layout_builder.h"

#include <algorithm>
#include <map>

namespace Kelvane::SaveFileTests {
namespace {

constexpr std::string_view kLibrary = "Dunmoor, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr std::string_view kCoreLibrary = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
constexpr std::string_view kContainer = "Dunmoor.SaveObjectContainer";
constexpr std::string_view kContainerArray = "Dunmoor.SaveObjectContainer[]";
constexpr std::string_view kList =
    "System.Collections.Generic.List`1[[Dunmoor.SaveObjectContainer, "
    "Dunmoor, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null]]";

// One member as a class record describes it. The binary type decides which of the later fields
// ClassHeader writes; the rest stay at their defaults.
struct Member {
    std::string_view name;
    uint8_t binaryType;
    uint8_t primitive = 0;      // for binary type 0
    std::string_view typeName;  // for binary types 3 and 4
    int32_t library = 0;        // for binary type 4
};

Member Primitive(std::string_view name, uint8_t type) { return {name, 0, type, {}, 0}; }
Member String(std::string_view name) { return {name, 1, 0, {}, 0}; }
Member SystemClass(std::string_view name, std::string_view type) { return {name, 3, 0, type, 0}; }
Member Class(std::string_view name, std::string_view type, int32_t library) { return {name, 4, 0, type, library}; }

// Serves for one Build call, since the buffer and the json map keep what they have gathered. Data
// and options are held by reference and must outlive it.
class Builder {
public:
    Builder(const SaveFileData& data, const LayoutOptions& o) : data(data), o(o), n(int32_t(data.saveObjects.size())) {}

    // The array comes before the containers and the items, so with inline containers they are
    // already defined when the items refer to them.
    std::vector<uint8_t> Build() {
        // The 17-byte header: kind 0, the root's id, header id -1, and version 1.0 as two numbers.
        b.U8(0).I32(Id(1)).I32(-1).I32(1).I32(0);
        b.U8(12).I32(Lib()).Str(kLibrary);
        if (o.listAsUserClass) b.U8(12).I32(CoreLib()).Str(kCoreLibrary);
        Root();
        Array(Id(4));
        if (!o.inlineList) List();
        if (!o.inlineContainers) {
            for (int32_t i = 0; i < n; ++i) Container(i);
        }
        if (!o.itemsAreTheArray) Items();
        b.U8(11);
        return b.bytes;
    }

private:
    // Takes the id of the usual numbering: root 1, library 2, buildId 3, array 4, list 5, then
    // containers, items array and json strings. With two containers these last are 6 and 7, 8, and
    // 9 and 10, as in the golden layout.
    int32_t Id(int32_t formatterId) const { return formatterId + o.idShift; }
    int32_t Lib() const { return Id(2); }
    // Far above the other ids, which end at 6 + 2n, so the optional second library moves none of
    // them.
    int32_t CoreLib() const { return Id(100000); }
    int32_t ContainerId(int32_t i) const { return Id(6 + i); }
    int32_t ItemsId() const { return o.itemsAreTheArray ? Id(4) : Id(6 + n); }
    int32_t JsonId(int32_t i) const { return Id(7 + n + i); }
    // A negative option means no spare room. A given capacity must be at least n, because Items
    // writes n references whatever it is.
    int32_t Capacity() const { return o.listCapacity < 0 ? n : o.listCapacity; }

    template <typename T>
    std::vector<T> Ordered(std::vector<T> items) const {
        if (o.membersReordered) std::reverse(items.begin(), items.end());
        return items;
    }

    // Writes names, binary types and extra type details as three separate runs, not member by
    // member. A string has no extra detail, so it adds nothing to the third run.
    void ClassHeader(uint8_t record, int32_t id, std::string_view name, const std::vector<Member>& members, int32_t library) {
        b.U8(record).I32(id).Str(name).I32(int32_t(members.size()));
        for (const Member& m : members) b.Str(m.name);
        for (const Member& m : members) b.U8(m.binaryType);
        for (const Member& m : members) {
            if (m.binaryType == 0) b.U8(m.primitive);
            if (m.binaryType == 3) b.Str(m.typeName);
            if (m.binaryType == 4) b.Str(m.typeName).I32(m.library);
        }
        // Record 5 closes with its library id. Record 4, a system class, has none, and the
        // argument is then ignored.
        if (record == 5) b.I32(library);
    }

    // As a null, an empty string is the single byte 10 and its id goes unused.
    void StringValue(int32_t id, const std::string& text) {
        if (o.nullStrings && text.empty()) {
            b.U8(10);
            return;
        }
        b.U8(6).I32(id).Str(text);
    }

    void Root() {
        const Member list = o.listAsUserClass ? Class("saveObjectsList", kList, CoreLib())
                                              : SystemClass("saveObjectsList", kList);
        const auto members = Ordered<Member>({String("buildId"), Primitive("levelId", 8),
                                              Class("saveObjects", kContainerArray, Lib()), list,
                                              Primitive("gameTime", 11), Primitive("lastExitTime", 13),
                                              Primitive("lastFlushTime", 11), Primitive("runningTime", 11)});
        ClassHeader(5, Id(1), "Dunmoor.SaveFile", members, Lib());
        for (const Member& m : members) {
            const std::string_view name = m.name;
            if (name == "buildId") StringValue(Id(3), data.buildId);
            if (name == "levelId") b.I32(data.levelId);
            if (name == "saveObjects") b.Ref(Id(4));
            // Both branches have to be void, hence the cast on the one that returns the builder.
            // Inline, the whole list record stands where the reference would.
            if (name == "saveObjectsList") o.inlineList ? List() : void(b.Ref(Id(5)));
            if (name == "gameTime") b.F32(data.gameTime);
            if (name == "lastExitTime") b.U64(data.lastExitTime.raw);
            if (name == "lastFlushTime") b.F32(data.lastFlushTime);
            if (name == "runningTime") b.F32(data.runningTime);
        }
    }

    // Kind 7, a single-dimension array of rank 1, whose elements are of the container class in the
    // game's library.
    void ArrayHeader(int32_t id, int32_t length) {
        b.U8(7).I32(id).U8(0).I32(1).I32(length).U8(4).Str(kContainer).I32(Lib());
    }

    void Array(int32_t id) {
        ArrayHeader(id, n);
        for (int32_t i = 0; i < n; ++i) o.inlineContainers ? Container(i) : void(b.Ref(ContainerId(i)));
    }

    // Writes references to the containers and fills the spare room with nulls in the shortest
    // form: one record 10 for one, record 13 with a byte count up to 255, record 14 with four
    // bytes beyond. Capacity 300 with two containers leaves 298, written 0e 2a 01 00 00.
    void Items() {
        ArrayHeader(ItemsId(), Capacity());
        for (int32_t i = 0; i < n; ++i) b.Ref(ContainerId(i));
        const int32_t nulls = Capacity() - n;
        if (nulls == 1) b.U8(10);
        if (nulls >= 2 && nulls <= 255) b.U8(13).U8(uint8_t(nulls));
        if (nulls > 255) b.U8(14).I32(nulls);
    }

    void List() {
        const auto members = Ordered<Member>({Class("_items", kContainerArray, Lib()), Primitive("_size", 8), Primitive("_version", 8)});
        // The library passed here is written for the user class form only. The size written below
        // is n even when the capacity is larger.
        ClassHeader(o.listAsUserClass ? 5 : 4, Id(5), kList, members, CoreLib());
        for (const Member& m : members) {
            const std::string_view name = m.name;
            if (name == "_items") b.Ref(ItemsId());
            if (name == "_size") b.I32(n);
            if (name == "_version") b.I32(o.listVersion);
        }
    }

    void Container(int32_t i) {
        const auto members = Ordered<Member>({Primitive("hash", 8), String("json"), Primitive("restored", 1)});
        // The first container carries the class description and the others point back to it by id,
        // so container 0 must be written first: the second is 01, id 7, metadata id 6.
        if (i == 0) ClassHeader(5, ContainerId(0), kContainer, members, Lib());
        else b.U8(1).I32(ContainerId(i)).I32(ContainerId(0));
        const SaveObjectContainer& c = data.saveObjects[size_t(i)];
        for (const Member& m : members) {
            const std::string_view name = m.name;
            if (name == "hash") b.I32(c.hash);
            if (name == "restored") b.U8(c.restored ? 1 : 0);
            if (name == "json") {
                const auto first = firstJson.find(c.json);
                // The map is filled with or without sharing, but looked up to effect only with it;
                // a repeated json then becomes a reference to the string of the first container
                // that had it.
                if (o.sharedJsonStrings && first != firstJson.end()) {
                    b.Ref(first->second);
                } else {
                    firstJson.emplace(c.json, JsonId(i));
                    StringValue(JsonId(i), c.json);
                }
            }
        }
    }

    const SaveFileData& data;
    const LayoutOptions& o;
    const int32_t n;
    ByteBuilder b;
    std::map<std::string, int32_t> firstJson;
};

}  // namespace

std::vector<uint8_t> BuildLayout(const SaveFileData& data, const LayoutOptions& options) {
    return Builder(data, options).Build();
}

}  // namespace Kelvane::SaveFileTests
