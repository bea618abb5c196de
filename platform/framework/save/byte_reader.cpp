/*
 * Turns the bytes of a save file into typed values while one position moves forward. The
 * fixed-size reads check the remaining bytes, assemble the value and only then advance. ReadString
 * builds on ReadByte and adds its own checks of length and text. Failures end in FailAt, which
 * throws, so a caller does not see a partial value.
 */
#include "platform/framework/save/byte_reader.h"

#include <cstdio>

#include "platform/framework/save/float_bits.h"
#include "platform/framework/save/save_file_error.h"
#include "platform/framework/save/utf8.h"

namespace Kelvane::SaveFileFormat {

void ByteReader::FailAt(size_t offset, const std::string& message) {
    char where[40];
    std::snprintf(where, sizeof where, "at byte %zu (0x%zX): ", offset, offset);
    throw SaveFileError("save file refused " + std::string(where) + message);
}

void ByteReader::Require(size_t count, std::string_view what) const {
    // Comparing with what remains, rather than adding count to position, cannot overflow. Position
    // never passes the end, so the subtraction in Remaining() cannot wrap.
    if (Remaining() < count) {
        Fail("the file ends inside " + std::string(what) + " (" + std::to_string(count) + " bytes needed, " +
             std::to_string(Remaining()) + " left)");
    }
}

uint8_t ByteReader::PeekByte(std::string_view what) const {
    Require(1, what);
    return bytes[position];
}

uint8_t ByteReader::ReadByte(std::string_view what) {
    Require(1, what);
    return bytes[position++];
}

int32_t ByteReader::ReadInt32(std::string_view what) {
    Require(4, what);
    uint32_t value = 0;
    // Lowest byte first: 01 02 00 00 gives 1 + 2 × 256 = 513. Each byte is widened before the
    // shift so that the top one does not land in the sign bit of an int.
    for (int i = 0; i < 4; ++i) value |= uint32_t(bytes[position + i]) << (8 * i);
    position += 4;
    return static_cast<int32_t>(value);
}

uint64_t ByteReader::ReadUInt64(std::string_view what) {
    Require(8, what);
    uint64_t value = 0;
    for (int i = 0; i < 8; ++i) value |= uint64_t(bytes[position + i]) << (8 * i);
    position += 8;
    return value;
}

float ByteReader::ReadSingle(std::string_view what) {
    return FloatFromBits(static_cast<uint32_t>(ReadInt32(what)));
}

bool ByteReader::ReadBoolean(std::string_view what) {
    // ReadByte advances, so the offset is kept here to name the bad byte itself.
    const size_t at = position;
    const uint8_t value = ReadByte(what);
    if (value > 1) FailAt(at, std::string(what) + " is " + std::to_string(value) + ", not 0 or 1");
    return value == 1;
}

std::string ByteReader::ReadString(std::string_view what, size_t maxBytes) {
    const size_t start = position;
    // 7 bits per byte, at most 5 bytes, the whole value at most 2^31-1 and written in
    // the fewest bytes (as every writer of the format does).
    uint32_t length = 0;
    // A length of 300 arrives as AC 02: 0x2C + (2 << 7) = 44 + 256.
    for (int i = 0;; ++i) {
        const uint8_t part = ReadByte(what);
        // The fifth byte supplies bits 28 to 30, so only its low three bits may be set. This also
        // refuses a continuation bit there, which bounds the loop.
        if (i == 4 && part > 0x07) FailAt(start, "the length of " + std::string(what) + " exceeds 2^31-1");
        length |= uint32_t(part & 0x7F) << (7 * i);
        if ((part & 0x80) == 0) {
            // 80 00 would be a second spelling of 0 and is refused; a lone 00 is the empty string
            // and passes.
            if (i > 0 && part == 0) FailAt(start, "the length of " + std::string(what) + " is not minimally encoded");
            break;
        }
    }
    if (length > maxBytes) {
        FailAt(start, std::string(what) + " is " + std::to_string(length) + " bytes long, more than the " +
                          std::to_string(maxBytes) + " allowed");
    }
    if (length > Remaining()) {
        FailAt(start, std::string(what) + " is " + std::to_string(length) + " bytes long but only " +
                          std::to_string(Remaining()) + " bytes are left");
    }
    std::string text(reinterpret_cast<const char*>(bytes.data() + position), length);
    // Position still marks the first byte of the text, so the sum is an offset in the whole file.
    if (const auto bad = FindInvalidUtf8(text)) FailAt(position + *bad, std::string(what) + " is not valid UTF-8");
    position += length;
    return text;
}

}  // namespace Kelvane::SaveFileFormat
