/*
 * Renders a stored tick count as calendar text and names its kind. FormatSaveDateTime splits the
 * ticks into whole days, which CivilFromDays turns into a date, and a remainder, which plain
 * division turns into a time. The kind names are also the spellings that the JSON form of a save
 * writes and matches, so changing one changes that format.
 */
#include "platform/framework/save/save_date_time.h"

#include <cstdio>

namespace Kelvane {

namespace {

// Proleptic Gregorian civil date from a day count since 0001-01-01 (day 0).
void CivilFromDays(int64_t days, int64_t& year, int& month, int& day) {
    // Shift to a 400-year era starting on 0000-03-01 so leap days fall at the end of a year.
    int64_t z = days + 306;  // 0001-01-01 is 306 days after 0000-03-01
    const int64_t era = z / 146097;
    const int64_t doe = z - era * 146097;
    // Takes out one leap day per four years, puts one back per century and takes out the era's
    // last day, so that dividing by 365 gives the year of the era.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0, and March to July span 153 days. Day 0 has z = 306, so doy =
    // 306 and mp = 10, which gives 1 January; the year then becomes 0 + 1.
    const int64_t mp = (5 * doy + 2) / 153;
    day = int(doy - (153 * mp + 2) / 5 + 1);
    month = int(mp < 10 ? mp + 3 : mp - 9);
    year = yoe + era * 400 + (month <= 2 ? 1 : 0);
}

}  // namespace

std::string FormatSaveDateTime(SaveDateTime value) {
    const uint64_t ticks = value.Ticks();
    const uint64_t ticksPerDay = 24ull * 3600ull * SaveDateTime::kTicksPerSecond;
    int64_t year = 0;
    int month = 0;
    int day = 0;
    CivilFromDays(int64_t(ticks / ticksPerDay), year, month, day);
    const uint64_t inDay = ticks % ticksPerDay;
    const uint64_t seconds = inDay / SaveDateTime::kTicksPerSecond;
    char text[48];
    std::snprintf(text, sizeof text, "%04lld-%02d-%02dT%02llu:%02llu:%02llu.%07llu", static_cast<long long>(year),
                  month, day, static_cast<unsigned long long>(seconds / 3600),
                  static_cast<unsigned long long>(seconds / 60 % 60), static_cast<unsigned long long>(seconds % 60),
                  static_cast<unsigned long long>(inDay % SaveDateTime::kTicksPerSecond));
    return text;
}

const char* SaveDateTimeKindName(SaveDateTimeKind kind) {
    switch (kind) {
        case SaveDateTimeKind::Unspecified: return "Unspecified";
        case SaveDateTimeKind::Utc: return "Utc";
        case SaveDateTimeKind::Local: return "Local";
        case SaveDateTimeKind::LocalAmbiguous: return "LocalAmbiguous";
    }
    return "Unspecified";
}

}  // namespace Kelvane
