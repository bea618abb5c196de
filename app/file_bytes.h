#pragma once
#include <optional>
#include <string>
#include <vector>

namespace Kelvane::App {

// The whole file, or nothing when it can't be opened or read.
std::optional<std::vector<unsigned char>> ReadFileBytes(const std::string& path);

}  // namespace Kelvane::App
