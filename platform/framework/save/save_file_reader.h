#pragma once
// Decodes a save file strictly: the layout the writer produces and what a .NET binary
// formatter produces for the same object graph (containers and the list inline or as records of
// their own, any object ids, a list with spare capacity), matched by member names and types. Class,
// library, list and array type names must be the ones the writer uses (save_file_layout.h), as a
// .NET reader, which resolves them, requires. Anything else, and any length, count, id or reference
// the bytes do not back up, is refused.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/framework/save/save_file_data.h"

namespace Kelvane {

// Larger files are refused as too large before they are read. A save of this game is a few
// kilobytes; decoding holds some 20 times a file's size (about 640 bytes per save object of as
// little as 30 bytes), at start-up and on the web too, so the cap bounds what a file can cost.
inline constexpr size_t kMaxSaveFileBytes = size_t(2) * 1024 * 1024;

// Throws SaveFileError with the offset and the reason of the first fault found. A null string
// (buildId, json) reads as empty; a null or repeated save object, or a list that does not hold
// exactly the array's objects in the array's order, is refused: the data model could not
// give such a file back.
SaveFileData DecodeSaveFile(std::span<const uint8_t> bytes);

}  // namespace Kelvane
