// What the writer writes, the reader reads back unchanged, down to float bit patterns.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/framework/save/float_bits.h"
#include "platform/framework/save/save_file_error.h"
#include "platform/framework/save/save_file_reader.h"
#include "platform/framework/save/save_file_writer.h"
#include "sample_saves.h"

namespace Kelvane::SaveFileTests {
namespace {

// Puts each field at a limit of its encoding. Lengths 127, 128, 16383 and 16384 sit on both sides
// of the points where the length prefix grows by a byte, since each prefix byte carries seven
// bits: 2^7 = 128 and 2^14 = 16384.
SaveFileData EdgeValuesSave() {
    SaveFileData data;
    data.buildId = std::string(16384, 'b');  // a three-byte length prefix
    data.levelId = std::numeric_limits<int32_t>::min();
    data.gameTime = FloatFromBits(0x7FC00123u);  // a NaN with a payload
    data.lastExitTime = SaveDateTime::FromTicks(SaveDateTime::kMaxTicks, SaveDateTimeKind::LocalAmbiguous);
    data.lastFlushTime = -0.0f;
    data.runningTime = std::numeric_limits<float>::infinity();
    data.saveObjects = {
        {std::numeric_limits<int32_t>::max(), "", false},
        {std::numeric_limits<int32_t>::min(), std::string(127, 'j'), true},  // one-byte prefix, the longest
        {0, std::string(128, 'j'), false},                                   // two-byte prefix, the shortest
        {1, std::string(16383, 'j'), true},
        {2, "\xF4\x8F\xBF\xBF \xEF\xBF\xBD \x7F", false},  // U+10FFFF, U+FFFD, DEL
    };
    return data;
}

SaveFileData ManyObjectsSave() {
    SaveFileData data = GameLikeSave();
    // Appends after the six game-like objects, giving 1006 in all. The largest hash is 999 * 7919
    // = 7911081, well inside int32_t, and every third object is marked restored.
    for (int32_t i = 0; i < 1000; ++i) data.saveObjects.push_back({i * 7919, "{\"i\":" + std::to_string(i) + "}", i % 3 == 0});
    return data;
}

TEST(SaveFileRoundTrip, ReadsBackWhatItWrote) {
    for (const SaveFileData& data : {TwoObjectsSave(), EmptySave(), GameLikeSave(), EdgeValuesSave(), ManyObjectsSave()}) {
        const std::vector<uint8_t> bytes = EncodeSaveFile(data);
        const SaveFileData back = DecodeSaveFile(bytes);
        // The NaN in EdgeValuesSave equals itself only if the comparison looks at bits, because
        // NaN == NaN is false for floats.
        EXPECT_EQ(back, data);
        // Encoding again catches differences that a value comparison could miss, such as -0.0f
        // read back as 0.0f.
        EXPECT_EQ(EncodeSaveFile(back), bytes);
    }
}

TEST(SaveFileRoundTrip, EveryDateKindSurvives) {
    for (int32_t kind = 0; kind < 4; ++kind) {
        SaveFileData data = TwoObjectsSave();
        data.lastExitTime = SaveDateTime::FromTicks(639028224000000000ull, SaveDateTimeKind(kind));
        EXPECT_EQ(DecodeSaveFile(EncodeSaveFile(data)).lastExitTime.Kind(), SaveDateTimeKind(kind));
    }
}

TEST(SaveFileRoundTrip, WriterRefusesWhatTheReaderWouldRefuse) {
    SaveFileData badText = TwoObjectsSave();
    // 0xC3 opens a two-byte UTF-8 sequence, but the quote that follows is not a continuation byte.
    badText.saveObjects[1].json = "{\"a\":\"\xC3\"}";
    EXPECT_THROW(EncodeSaveFile(badText), SaveFileError);

    SaveFileData badBuild = TwoObjectsSave();
    badBuild.buildId = std::string(1, char(0xFF));
    EXPECT_THROW(EncodeSaveFile(badBuild), SaveFileError);

    SaveFileData badDate = TwoObjectsSave();
    // Sets the raw value directly, bypassing FromTicks. The sum still fits below the two kind
    // bits, so only the tick range is wrong.
    badDate.lastExitTime.raw = SaveDateTime::kMaxTicks + 1;
    EXPECT_THROW(EncodeSaveFile(badDate), SaveFileError);
}

TEST(SaveFileDateTime, ConvertsFromUnixTimeAndFormats) {
    const SaveDateTime t = SaveDateTime::FromUnixSeconds(1767225600);  // 2026-01-01T00:00:00Z
    EXPECT_EQ(t.Ticks(), 639028224000000000ull);
    EXPECT_EQ(t.Kind(), SaveDateTimeKind::Utc);
    // The kind occupies the top two bits: Utc gives 0x40, and the ticks contribute 0x08 to the
    // same byte.
    EXPECT_EQ(t.raw >> 56, 0x48u);
    EXPECT_EQ(FormatSaveDateTime(t), "2026-01-01T00:00:00.0000000");
    EXPECT_EQ(FormatSaveDateTime(SaveDateTime{}), "0001-01-01T00:00:00.0000000");
    EXPECT_EQ(FormatSaveDateTime(SaveDateTime::FromTicks(SaveDateTime::kMaxTicks, SaveDateTimeKind::Local)),
              "9999-12-31T23:59:59.9999999");
    // 951782400 is midnight on a leap day, and 12345 seconds add 3 h 25 min 45 s.
    EXPECT_EQ(FormatSaveDateTime(SaveDateTime::FromUnixSeconds(951782400 + 12345)), "2000-02-29T03:25:45.0000000");
}

}  // namespace
}  // namespace Kelvane::SaveFileTests
