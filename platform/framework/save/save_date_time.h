#pragma once
// The date and time value of the save file, kept exactly as stored: 62 bits of ticks
// (100 ns units since 0001-01-01T00:00:00) and 2 bits of kind. Keeping the raw value, and
// not a converted time point, makes read-then-write give back the same bytes.
#include <cstdint>
#include <string>

namespace Kelvane {

enum class SaveDateTimeKind : int32_t { Unspecified = 0, Utc = 1, Local = 2, LocalAmbiguous = 3 };

struct SaveDateTime {
    static constexpr uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFFull;
    static constexpr uint64_t kMaxTicks = 3155378975999999999ull;  // 9999-12-31T23:59:59.9999999
    static constexpr uint64_t kUnixEpochTicks = 621355968000000000ull;
    static constexpr uint64_t kTicksPerSecond = 10000000ull;

    uint64_t raw = 0;

    constexpr uint64_t Ticks() const { return raw & kTicksMask; }
    constexpr SaveDateTimeKind Kind() const { return SaveDateTimeKind(raw >> 62); }
    constexpr bool IsValid() const { return Ticks() <= kMaxTicks; }

    static constexpr SaveDateTime FromTicks(uint64_t ticks, SaveDateTimeKind kind) {
        return SaveDateTime{(ticks & kTicksMask) | (uint64_t(kind) << 62)};
    }
    static constexpr SaveDateTime FromUnixSeconds(int64_t seconds, SaveDateTimeKind kind = SaveDateTimeKind::Utc) {
        return FromTicks(uint64_t(seconds * int64_t(kTicksPerSecond) + int64_t(kUnixEpochTicks)), kind);
    }

    friend constexpr bool operator==(SaveDateTime, SaveDateTime) = default;
};

// "2026-01-01T00:00:00.0000000" (the kind is not part of the text); for people reading dumps.
std::string FormatSaveDateTime(SaveDateTime value);
const char* SaveDateTimeKindName(SaveDateTimeKind kind);

}  // namespace Kelvane
