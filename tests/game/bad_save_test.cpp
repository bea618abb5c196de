// The game started on a save it cannot use as it is: every bad value is repaired at start,
// logged, and the file as read is kept aside before anything is written over it; counting the
// level index on and paying rewards near the 32-bit limit neither wrap nor overflow.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "../framework_core/temp_folder.h"
#include "board/level_controller.h"
#include "game_support.h"
#include "platform/framework/save/save_file_io.h"
#include "platform/framework/save/save_file_reader.h"
#include "platform/framework/save/string_hash.h"
#include "store/product_data.h"
#include "tests/support/log_capture.h"

namespace Kelvane::Dunmoor {
namespace {

using Testing::GameTest;
using Testing::SolvedLevel;

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr const char* kMeadow = "environment.meadow";  // the store asset's first product
constexpr const char* kDesert = "environment.desert";
constexpr const char* kPlaceholder = "environment.coming-soon";

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A save of the kind the game writes: a player on level 4 with 30 coins, each value replaceable.
struct SavedValues {
    std::string level = R"({"value":3})";
    std::string coins = R"({"amount":30})";
    std::string selection = R"({"value":""})";
    std::string placeholder = R"({"isUnlocked":false,"rewardedVideoWatchedAmount":0})";
    std::string firstResult = R"({"stars":3,"best":2})";
};

SaveFileData SaveWith(const SavedValues& values) {
    SaveFileData data;
    data.buildId = "an earlier build";
    data.saveObjects = {{StringToHash("Level Number"), values.level, true},
                        {StringToHash("currency:0"), values.coins, true},
                        {StringToHash("Store Type: Environment"), values.selection, true},
                        {StringToHash(std::string("Store Product:") + kPlaceholder), values.placeholder, true},
                        {StringToHash("Level Result:1"), values.firstResult, true}};
    return data;
}

std::string Payload(const SaveFileData& data, const std::string& key) {
    for (const SaveObjectContainer& container : data.saveObjects)
        if (container.hash == StringToHash(key)) return container.json;
    return "(none)";
}

class BadSaveTest : public GameTest {
protected:
    // The repairs' error lines are the test's to check (Logged), not the run's to print.
    LogCapture quiet;
    Kelvane::Testing::TempFolder folder;
    std::filesystem::path File() const { return folder.Path() / "save"; }
    std::filesystem::path Aside() const { return folder.Path() / "save.corrupt-1"; }

    // The file's bytes before the game started on it.
    std::vector<uint8_t> StartOn(const SavedValues& values, std::vector<Level> levels) {
        WriteSaveFile(File(), SaveWith(values));
        std::vector<uint8_t> original = ReadBytes(File());
        GameSceneOptions options;
        options.saves.folder = folder.Path();
        Start(std::move(levels), options);
        return original;
    }
    bool Logged(const std::string& fragment) {
        const auto& errors = game->Errors();
        return std::any_of(errors.begin(), errors.end(),
                           [&](const std::string& line) { return line.find(fragment) != std::string::npos; });
    }
    bool Unlocked(const char* product) {
        return SaveStore::Of(GetEngine())
            .Get<Store::ProductData::StoreItemSave>(std::string("Store Product:") + product)
            .isUnlocked;
    }
};

TEST_F(BadSaveTest, EachBadValueIsRepairedLoggedAndTheFileAsReadKeptAsideBeforeTheFirstWrite) {
    const std::vector<Level> levels = {SolvedLevel(), SolvedLevel(), SolvedLevel(), SolvedLevel(), SolvedLevel()};
    const int32_t count = int32_t(levels.size());
    const struct Case {
        const char* name;
        void (*spoil)(SavedValues&);
        int32_t levelIndex;  // after the repair
        int32_t coins;
        const char* selected;
        const char* logged;
    } cases[] = {
        {"a negative level index", [](SavedValues& v) { v.level = R"({"value":-5})"; }, 0, 30, kMeadow,
         R"("Level Number" was repaired: the level index -5 is negative; it is 0 now)"},
        // The same place in the play order (the lookup wraps) at an index that can count on.
        {"the largest level index", [](SavedValues& v) { v.level = R"({"value":2147483647})"; }, kMax % count, 30,
         kMeadow, R"(the level index 2147483647 leaves no room to count on; it is 2 now)"},
        {"a level index beyond 32 bits", [](SavedValues& v) { v.level = R"({"value":3e9})"; }, 0, 30, kMeadow,
         R"("Level Number" was repaired: "value": 3000000000.0 is not a 32-bit integer; it is 0 now)"},
        {"a level index written as a string", [](SavedValues& v) { v.level = R"({"value":"7"})"; }, 0, 30, kMeadow,
         R"("Level Number" was repaired: "value": "7" is not a 32-bit integer; it is 0 now)"},
        {"coins written as a string", [](SavedValues& v) { v.coins = R"({"amount":"100"})"; }, 3, 0, kMeadow,
         R"("currency:0" was repaired: "amount": "100" is not a 32-bit integer; it is 0 now)"},
        {"a negative balance", [](SavedValues& v) { v.coins = R"({"amount":-40})"; }, 3, 0, kMeadow,
         R"("currency:0" was repaired: the amount -40 is negative; it is 0 now)"},
        {"coins that are no JSON", [](SavedValues& v) { v.coins = "amount=100"; }, 3, 0, kMeadow,
         R"("currency:0" could not be read; it starts from defaults)"},
        {"a locked skin selected", [](SavedValues& v) { v.selection = R"({"value":"environment.desert"})"; }, 3, 30,
         kMeadow, R"(the selected product "environment.desert" is locked; the selection is "environment.meadow" now)"},
        {"the placeholder unlocked", [](SavedValues& v) { v.placeholder = R"({"isUnlocked":true})"; }, 3, 30, kMeadow,
         R"(the placeholder "environment.coming-soon" is unlocked; it is locked now)"},
        // The stars follow from the best moves again (these levels have no par: 3 for any solve).
        {"a first level with seven stars", [](SavedValues& v) { v.firstResult = R"({"stars":7,"best":2})"; }, 3, 30,
         kMeadow,
         R"("Level Result:1" was repaired: the result {stars 7, best 2} cannot be; it is {stars 3, best 2} now)"},
        {"a first level with negative moves", [](SavedValues& v) { v.firstResult = R"({"stars":2,"best":-4})"; }, 3, 30,
         kMeadow,
         R"("Level Result:1" was repaired: the result {stars 2, best -4} cannot be; it is {stars 0, best 0} now)"},
    };
    ASSERT_EQ(kMax % count, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directories(folder.Path());
        SavedValues values;
        c.spoil(values);
        const std::vector<uint8_t> original = StartOn(values, levels);

        // The game starts, on the repaired values.
        EXPECT_EQ(Phase(), "menu");
        EXPECT_EQ(State()["levelIndex"], c.levelIndex);
        EXPECT_EQ(State()["levelNumber"], c.levelIndex + 1);
        EXPECT_EQ(State()["coins"], c.coins);
        EXPECT_EQ(State()["store"]["selected"], c.selected);
        EXPECT_FALSE(Unlocked(kDesert));
        EXPECT_FALSE(Unlocked(kPlaceholder));
        EXPECT_NE(LevelController::EnvironmentSkin(GetEngine()), nullptr);
        EXPECT_TRUE(Logged(c.logged)) << ::testing::PrintToString(game->Errors());
        EXPECT_TRUE(Logged("kept aside as " + Aside().string()));

        // Whatever has been written since, the copy holds the file exactly as it was read.
        game->Quit();
        ASSERT_TRUE(std::filesystem::exists(Aside()));
        EXPECT_EQ(ReadBytes(Aside()), original);
        EXPECT_FALSE(std::filesystem::exists(folder.Path() / "save.corrupt-2"));
        const SaveFileData written = DecodeSaveFile(ReadBytes(File()));
        EXPECT_EQ(Payload(written, "Level Number"), "{\"value\":" + std::to_string(c.levelIndex) + "}");
        EXPECT_EQ(Payload(written, "currency:0"), "{\"amount\":" + std::to_string(c.coins) + "}");

        // The next start finds nothing to repair.
        GameSceneOptions options;
        options.saves.folder = folder.Path();
        Start(levels, options);
        EXPECT_EQ(State()["levelIndex"], c.levelIndex);
        EXPECT_FALSE(Logged("was repaired")) << ::testing::PrintToString(game->Errors());
        EXPECT_FALSE(Logged("could not be read")) << ::testing::PrintToString(game->Errors());
        EXPECT_FALSE(std::filesystem::exists(folder.Path() / "save.corrupt-2"));
        game.reset();
    }
}

// The last index whose number still fits: completing it neither shows a negative number nor
// makes the index negative; the next board is the one counting on gives, and the reward stops
// at the largest balance.
TEST_F(BadSaveTest, CountingOnAndPayingNearTheLimitStayInRange) {
    SavedValues values;
    values.level = "{\"value\":" + std::to_string(kMax - 1) + "}";
    values.coins = "{\"amount\":" + std::to_string(kMax - 3) + "}";
    StartOn(values, {SolvedLevel(), SolvedLevel(), SolvedLevel()});
    EXPECT_TRUE(game->Errors().empty()) << ::testing::PrintToString(game->Errors());
    EXPECT_EQ(State()["levelIndex"], kMax - 1);
    EXPECT_EQ(State()["levelNumber"], kMax);

    game->Tap(kCentre);
    ASSERT_EQ(Phase(), "completing");
    for (int i = 0; i < 1200 && State()["levelIndex"] == kMax - 1; ++i) game->Step();
    // 2147483647 mod 3 is 1: the level after the one at 2147483646 (mod 3: 0).
    EXPECT_EQ(State()["levelIndex"], 1);
    EXPECT_EQ(State()["levelNumber"], 2);
    EXPECT_EQ(State()["coins"], kMax);
    EXPECT_EQ(Phase(), "menu");
}

}  // namespace
}  // namespace Kelvane::Dunmoor
