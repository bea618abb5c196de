#pragma once
// A bounds-checked little-endian cursor over the bytes of a save file. Every read checks the
// bytes that remain first; a failure throws SaveFileError naming the byte offset.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Kelvane::SaveFileFormat {

class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> bytes) : bytes(bytes) {}

    size_t Offset() const { return position; }
    size_t Remaining() const { return bytes.size() - position; }

    uint8_t ReadByte(std::string_view what);
    uint8_t PeekByte(std::string_view what) const;
    int32_t ReadInt32(std::string_view what);
    uint64_t ReadUInt64(std::string_view what);
    float ReadSingle(std::string_view what);
    bool ReadBoolean(std::string_view what);
    // A length-prefixed UTF-8 string of at most maxBytes bytes.
    std::string ReadString(std::string_view what, size_t maxBytes);

    [[noreturn]] void Fail(const std::string& message) const { FailAt(position, message); }
    [[noreturn]] static void FailAt(size_t offset, const std::string& message);

private:
    void Require(size_t count, std::string_view what) const;

    std::span<const uint8_t> bytes;
    size_t position = 0;
};

}  // namespace Kelvane::SaveFileFormat
