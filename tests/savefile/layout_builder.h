#pragma once
// Builds the records of a save file by hand, in the layouts other writers of the format may
// choose (inline records, other ids, spare list capacity, members in another order...), so the
// reader can be shown to accept them. Independent of the writer under test.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/framework/save/save_file_data.h"

namespace Kelvane::SaveFileTests {

struct LayoutOptions {
    int32_t idShift = 0;              // added to every object and library id
    bool inlineContainers = false;    // container records inside the saveObjects array
    bool inlineList = false;          // the list record inside the root's values
    int32_t listCapacity = -1;        // length of the list's items array; -1: the count
    int32_t listVersion = 0;
    bool listAsUserClass = false;     // the list as a class record of a "mscorlib" library
    bool membersReordered = false;    // every class lists its members in another order
    bool itemsAreTheArray = false;    // the list's items are the saveObjects array itself
    bool sharedJsonStrings = false;   // containers with equal json share one string object
    bool nullStrings = false;         // empty strings written as null
};

class ByteBuilder {
public:
    ByteBuilder& U8(uint8_t v) { bytes.push_back(v); return *this; }
    ByteBuilder& I32(int32_t v) { for (int i = 0; i < 4; ++i) U8(uint8_t(uint32_t(v) >> (8 * i))); return *this; }
    ByteBuilder& U64(uint64_t v) { for (int i = 0; i < 8; ++i) U8(uint8_t(v >> (8 * i))); return *this; }
    ByteBuilder& F32(float v) { uint32_t u; std::memcpy(&u, &v, 4); return I32(int32_t(u)); }
    ByteBuilder& Str(std::string_view s) {
        for (uint32_t n = uint32_t(s.size());; n >>= 7) {
            if (n < 0x80) { U8(uint8_t(n)); break; }
            U8(uint8_t(n | 0x80));
        }
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    ByteBuilder& Ref(int32_t id) { return U8(9).I32(id); }
    std::vector<uint8_t> bytes;
};

std::vector<uint8_t> BuildLayout(const SaveFileData& data, const LayoutOptions& options);

}  // namespace Kelvane::SaveFileTests
