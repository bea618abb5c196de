#pragma once
// A JSON view of a save file, for people and tools: the record's fields, and every save
// object with its payload decoded and its key recovered where a candidate key hashes to it.
// Reading the JSON back gives the same SaveFileData, so dump-then-write reproduces the file.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/framework/save/save_file_data.h"

namespace Kelvane {

// Keys that may have produced the hashes of a file (a file keeps only the hashes).
class SaveKeyCatalog {
public:
    void Add(std::string_view key);
    // Every added key with this hash, in the order added (more than one on a collision).
    const std::vector<std::string>& Find(int32_t hash) const;

private:
    std::unordered_map<int32_t, std::vector<std::string>> byHash;
};

// Each save object becomes {"hash", "key" (or "keys" on a collision; absent when unknown),
// "restored", "json": the payload as a JSON value, "jsonText": the payload's exact text,
// present only when the value alone would not give it back (it does not parse, or it is
// spaced or spelled differently)}. Floats that are not finite are written as "0x" + their
// bits in hexadecimal.
nlohmann::ordered_json SaveFileToJson(const SaveFileData& data, const SaveKeyCatalog& keys);

// Accepts what SaveFileToJson writes; a save object may give "key" instead of "hash".
// Throws std::invalid_argument naming the offending field.
SaveFileData SaveFileFromJson(const nlohmann::ordered_json& json);

}  // namespace Kelvane
