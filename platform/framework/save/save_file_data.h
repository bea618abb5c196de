#pragma once
// The content of the "save" file: one record holding every save object of the save store.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/framework/save/float_bits.h"
#include "platform/framework/save/save_date_time.h"

namespace Kelvane {

// One save object: the hash of its key and its fields as JSON text.
struct SaveObjectContainer {
    int32_t hash = 0;
    std::string json;
    bool restored = false;

    friend bool operator==(const SaveObjectContainer&, const SaveObjectContainer&) = default;
};

// Floats compare by bit pattern so that a NaN read from a file still equals itself.
struct SaveFileData {
    std::string buildId;
    int32_t levelId = 0;
    std::vector<SaveObjectContainer> saveObjects;  // the file also stores them as a list
    float gameTime = 0.0f;
    SaveDateTime lastExitTime;
    float lastFlushTime = 0.0f;
    float runningTime = 0.0f;

    friend bool operator==(const SaveFileData& a, const SaveFileData& b);
};

inline bool SameFloatBits(float a, float b) { return FloatBits(a) == FloatBits(b); }

inline bool operator==(const SaveFileData& a, const SaveFileData& b) {
    return a.buildId == b.buildId && a.levelId == b.levelId && a.saveObjects == b.saveObjects &&
           SameFloatBits(a.gameTime, b.gameTime) && a.lastExitTime == b.lastExitTime &&
           SameFloatBits(a.lastFlushTime, b.lastFlushTime) && SameFloatBits(a.runningTime, b.runningTime);
}

}  // namespace Kelvane
