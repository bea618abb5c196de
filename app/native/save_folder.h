#pragma once
// Where the native game keeps its save: the XDG data folder, as desktop Linux programs do.
#include <filesystem>
#include <string>

namespace Kelvane::App {

// $XDG_DATA_HOME/dunmoor, or $HOME/.local/share/dunmoor when XDG_DATA_HOME is unset, empty or
// not an absolute path (which the XDG rules say to ignore). Empty when neither gives a folder.
std::filesystem::path DefaultSaveFolder(const char* xdgDataHome, const char* home);

// Creates the folder and its parents when missing; false with the reason in error.
bool CreateSaveFolder(const std::filesystem::path& folder, std::string& error);

}  // namespace Kelvane::App
