#pragma once
// Pieces the headless play commands share (dunmoor-tool play and autoplay): numbers from
// arguments and the save folder a run keeps its save in.
#include <charconv>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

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

}  // namespace Kelvane::Tools
