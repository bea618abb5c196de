#pragma once
// Encodes a save file exactly as the .NET binary formatter lays out the same object graph:
// a SaveFile record whose array and list hold the same SaveObjectContainer objects (the list
// built from the array, so its capacity equals its count).
#include <cstdint>
#include <vector>

#include "platform/framework/save/save_file_data.h"

namespace Kelvane {

// Throws SaveFileError when the data cannot be stored (strings that are not valid UTF-8, a
// date beyond 9999-12-31, more save objects than object ids, a file larger than the reader's
// kMaxSaveFileBytes): nothing is written that the reader would refuse.
std::vector<uint8_t> EncodeSaveFile(const SaveFileData& data);

}  // namespace Kelvane
