#include "app/file_bytes.h"

#include "platform/framework/save/save_file_error.h"
#include "platform/framework/save/save_file_io.h"

namespace Kelvane::App {
namespace {

// Far more than any font or asset the front ends read: a bound, so that a wrong path to a huge
// file fails instead of filling the memory.
constexpr size_t kLargestFile = 64u << 20;

}  // namespace

std::optional<std::vector<unsigned char>> ReadFileBytes(const std::string& path) {
    try {
        return ReadWholeFile(path, kLargestFile);
    } catch (const SaveFileError&) {
        return std::nullopt;
    }
}

}  // namespace Kelvane::App
