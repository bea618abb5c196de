/*
 * Looks up two whole numbers in decoded save data and words how they differ from the values the
 * caller passes in. Comparing reads and decodes the file first, then gets both numbers through one
 * shared lookup and checks them independently, so a readable file gives zero, one or two lines.
 */
#include "tools/autoplay/saved_progress.h"

#include <limits>
#include <string_view>

#include "platform/framework/currency/currency_store.h"
#include "platform/framework/json.h"
#include "platform/framework/save/save_file_error.h"
#include "platform/framework/save/save_file_io.h"
#include "platform/framework/save/save_file_reader.h"
#include "platform/framework/save/string_hash.h"

namespace Kelvane::Tools {
namespace {

// The game's key for the level index (board/game_controller.cpp asks the save store for it).
constexpr std::string_view kLevelIndexKey = "Level Number";

// The whole-number field of the save object stored under `key`, as the save store would read it.
std::optional<int32_t> SavedInteger(const SaveFileData& data, std::string_view key, std::string_view field) {
    const int32_t hash = StringToHash(key);
    for (const SaveObjectContainer& container : data.saveObjects) {
        // Containers are matched by the key's hash, and the first match decides: if its payload is
        // unusable the result is none, without trying later containers.
        if (container.hash != hash) continue;
        // With exceptions off, malformed text parses to a discarded value, which is not an object
        // and so ends at the next check.
        const Json payload = Json::parse(container.json, nullptr, /*allow_exceptions=*/false);
        if (!payload.is_object()) return std::nullopt;
        const auto it = payload.find(field);
        if (it == payload.end() || !it->is_number_integer()) return std::nullopt;
        // Read as 64 bits so that a number such as 3000000000 reaches the range check whole and
        // gives none instead of wrapping to a negative one.
        const int64_t value = it->get<int64_t>();
        if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
            return std::nullopt;
        return int32_t(value);
    }
    return std::nullopt;
}

std::string Text(const std::optional<int32_t>& value) { return value ? std::to_string(*value) : "nothing"; }

}  // namespace

SavedProgress ReadSavedProgress(const SaveFileData& data) {
    return {SavedInteger(data, kLevelIndexKey, "value"),
            SavedInteger(data, CurrencyStore::SaveKey(CurrencyType::Coins), "amount")};
}

std::vector<std::string> CompareSavedProgress(const std::filesystem::path& file, int32_t levelIndex, int32_t coins) {
    SaveFileData data;
    try {
        data = DecodeSaveFile(ReadWholeFile(file, kMaxSaveFileBytes));
    } catch (const SaveFileError& e) {
        // Returning here keeps the still empty data from being compared, which would report both
        // values as missing.
        return {"the save file " + file.string() + " cannot be read: " + e.what()};
    }
    const SavedProgress saved = ReadSavedProgress(data);
    std::vector<std::string> differences;
    // An empty optional is unequal to every number, so a missing value is reported even when the
    // game holds 0.
    if (saved.levelIndex != levelIndex)
        differences.push_back("the save file holds \"" + std::string(kLevelIndexKey) + "\" " + Text(saved.levelIndex) +
                              ", the game " + std::to_string(levelIndex));
    if (saved.coins != coins)
        differences.push_back("the save file holds " + Text(saved.coins) + " coins (\"" +
                              CurrencyStore::SaveKey(CurrencyType::Coins) + "\"), the game " + std::to_string(coins));
    return differences;
}

}  // namespace Kelvane::Tools
