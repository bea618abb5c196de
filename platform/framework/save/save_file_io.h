#pragma once
// Reading and writing the "save" file on disk. A write never leaves a half-written save in
// place of a good one; a refused save is moved aside (never deleted) so the game can start
// from defaults and the player's data can still be looked at.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/framework/save/save_file_data.h"

namespace Kelvane {

// Writes the bytes to "<path>.tmp" beside the file, flushes them to the device and renames
// the temporary file over `path`. On failure the previous file is untouched, the temporary
// file is removed and SaveFileError is thrown.
void WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes);

// Encodes and writes atomically. Throws SaveFileError.
void WriteSaveFile(const std::filesystem::path& path, const SaveFileData& data);

// Reads a whole file of at most maxBytes bytes. Throws SaveFileError (also when it is larger).
std::vector<uint8_t> ReadWholeFile(const std::filesystem::path& path, size_t maxBytes);

enum class SaveLoadStatus {
    Loaded,      // data holds the file's content
    Missing,     // no save yet: data holds defaults
    Refused,     // not a valid save: moved aside to keptAsidePath (if that worked), data holds defaults
    Unreadable,  // the file exists but could not be read (permissions, I/O): left in place
};

struct SaveLoadResult {
    SaveLoadStatus status = SaveLoadStatus::Missing;
    SaveFileData data;
    std::string error;                    // why it was refused or unreadable, for the log
    std::filesystem::path keptAsidePath;  // "<path>.corrupt-<n>", the first n not yet taken
};

// Never throws for the file's content; the caller logs `error` and goes on with `data`.
SaveLoadResult LoadSaveFile(const std::filesystem::path& path);

// Copies the file as it is to "<path>.corrupt-<n>", the first n not yet taken, where a refused
// file is moved: for a save that was read but had values the game could not keep, before they
// are written over. Returns the copy's path; throws SaveFileError when the file cannot be read
// or the copy cannot be written (a partial copy is never left behind).
std::filesystem::path KeepCopyAside(const std::filesystem::path& path);

}  // namespace Kelvane
