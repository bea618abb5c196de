#pragma once
// Pieces the subcommands share: numbers from arguments, the save folder a headless run keeps its
// save in, and the shipped levels' folder with its files in play order.
#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace Kelvane::Tools {

// The whole text as one number: nothing before or after it, no sign a type cannot hold.
template <class Number>
bool ParseNumber(std::string_view text, Number& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && !text.empty();
}

// Makes the folder (and its parents) when missing; the reason it could not, or empty.
inline std::string CreateSaveFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return error ? "cannot create " + folder.string() + ": " + error.message() : std::string();
}

// content/levels in the current folder or the nearest one above it: ./dev tool runs from the
// root, a developer perhaps from a folder inside it.
inline std::optional<std::filesystem::path> FindLevelsFolder() {
    namespace fs = std::filesystem;
    std::error_code error;
    for (fs::path folder = fs::current_path(error); !error && !folder.empty(); folder = folder.parent_path()) {
        const fs::path levels = folder / "content" / "levels";
        std::error_code missing;  // a folder without content/levels is no failure: look further up
        if (fs::is_directory(levels, missing)) return levels;
        if (folder == folder.parent_path()) break;
    }
    return std::nullopt;
}

// The level files of `folder` in play order, the byte order of their names.
inline std::vector<std::string> LevelFilesOf(const std::filesystem::path& folder) {
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace Kelvane::Tools
