#include "app/file_bytes.h"

#include <fstream>
#include <iterator>

namespace Kelvane::App {

std::optional<std::vector<unsigned char>> ReadFileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) return std::nullopt;
    return bytes;
}

}  // namespace Kelvane::App
