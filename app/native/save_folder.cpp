/*
 * Picks the save folder from two candidate base paths and creates it on disk, handing file system
 * errors back as text.
 */
#include "app/native/save_folder.h"

#include <system_error>

namespace Kelvane::App {
namespace {

constexpr const char* kAppFolder = "dunmoor";

// Null and the empty string both fail, the latter because its first character is the terminator.
bool IsAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

}  // namespace

std::filesystem::path DefaultSaveFolder(const char* xdgDataHome, const char* home) {
    if (IsAbsolute(xdgDataHome)) return std::filesystem::path(xdgDataHome) / kAppFolder;
    if (IsAbsolute(home)) return std::filesystem::path(home) / ".local" / "share" / kAppFolder;
    return {};
}

bool CreateSaveFolder(const std::filesystem::path& folder, std::string& error) {
    std::error_code failure;
    // The return value is false for a folder that already exists, so success is judged by the
    // error code.
    std::filesystem::create_directories(folder, failure);
    if (failure) {
        error = failure.message();
        return false;
    }
    if (!std::filesystem::is_directory(folder, failure)) {
        error = "it exists and is not a folder";
        return false;
    }
    return true;
}

}  // namespace Kelvane::App
