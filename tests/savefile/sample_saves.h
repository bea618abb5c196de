/*
 * Builds the sample saves that the tests encode, convert and store, and loads expected bytes from
 * disk. Each builder returns a fresh value, so a test can alter its copy without affecting others.
 * Tests refer to the sample objects by position, so their order and number matter as much as their
 * content.
 */
#pragma once
// Save files used across the tests.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/framework/save/save_file_data.h"

namespace Kelvane::SaveFileTests {

// The graph of golden/two_objects.save.
inline SaveFileData TwoObjectsSave() {
    SaveFileData data;
    data.buildId = "1.0";
    data.levelId = 3;
    data.saveObjects = {{5, R"({"value":2})", false}, {-7, "{}", true}};
    data.gameTime = 1.5f;
    data.lastExitTime = SaveDateTime::FromTicks(639028224000000000ull, SaveDateTimeKind::Unspecified);
    data.lastFlushTime = 0.0f;
    data.runningTime = 2.5f;
    return data;
}

inline SaveFileData EmptySave() {
    SaveFileData data;
    data.buildId = "";
    return data;
}

// What the game stores, with strings that need multi-byte length prefixes and non-ASCII text.
inline SaveFileData GameLikeSave() {
    SaveFileData data;
    data.buildId = "2026.3.1 (build 417)";
    data.levelId = 41;
    // New entries belong at the end, and even those shift the indexes of objects that tests
    // append. The 300-byte text is not JSON and needs a two-byte length prefix.
    data.saveObjects = {
        {-214094059, R"({"value":57})", true},                                       // "Level Number"
        {-1172237503, R"({"amount":1340})", true},                                    // "currency:0"
        {1021879744, R"({"value":"env_forest"})", false},                            // "Store Type: Environment"
        {-1073878241, R"({"isUnlocked":true,"rewardedVideoWatchedAmount":2})", false},  // "Store Product:forest"
        {123456789, std::string(300, 'x'), false},
        {-1, "{\"name\":\"Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\"}", true},
    };
    data.gameTime = 12345.678f;
    data.lastExitTime = SaveDateTime::FromUnixSeconds(1767225600, SaveDateTimeKind::Utc);
    data.lastFlushTime = 12340.5f;
    data.runningTime = 98765.4321f;
    return data;
}

// A file that cannot be opened gives an empty vector, the same as an empty file.
inline std::vector<uint8_t> ReadGoldenFile(const std::string& name) {
    const std::string path = std::string(DUNMOOR_SOURCE_DIR) + "/tests/savefile/golden/" + name;
    std::vector<uint8_t> bytes;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        // An int keeps EOF distinct from the byte 0xFF, which a char could confuse with it.
        int c;
        while ((c = std::fgetc(f)) != EOF) bytes.push_back(uint8_t(c));
        std::fclose(f);
    }
    return bytes;
}

}  // namespace Kelvane::SaveFileTests
