#include "app/file_bytes.h"

#include <cstdio>
#include <memory>

namespace Kelvane::App {

// Plain stdio: file streams would bring the locale machinery of iostreams into the web download
// for this one read of the font.
std::optional<std::vector<unsigned char>> ReadFileBytes(const std::string& path) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) return std::nullopt;
    std::vector<unsigned char> bytes;
    unsigned char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;)
        bytes.insert(bytes.end(), buffer, buffer + n);
    if (std::ferror(file.get())) return std::nullopt;
    return bytes;
}

}  // namespace Kelvane::App
