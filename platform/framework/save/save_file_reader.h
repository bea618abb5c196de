#pragma once
// Decodes a save file strictly: the layout the writer produces and what a .NET binary
// formatter produces for the same object graph (containers and the list inline or as records of
// their own, any object ids, a list with spare capacity), matched by member names and types. Anything
// else, and any length, count, id or reference the bytes do not back up, is refused.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/framework/save/save_file_data.h"

namespace Kelvane {

// Larger files are refused before they are read: a save of this game is a few kilobytes.
inline constexpr size_t kMaxSaveFileBytes = size_t(64) * 1024 * 1024;

// Throws SaveFileError with the offset and the reason of the first fault found. A null string
// (buildId, json) reads as empty; a null or repeated save object, or a list that does not hold
// exactly the array's objects in the array's order, is refused: the data model could not
// give such a file back.
SaveFileData DecodeSaveFile(std::span<const uint8_t> bytes);

}  // namespace Kelvane
