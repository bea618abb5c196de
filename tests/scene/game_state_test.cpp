// The game's state as the tool, the tests and the browser read it, and the shipped levels it
// starts from.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "level/level_file.h"
#include "scene/headless_game.h"
#include "scene/shipped_levels.h"

namespace Kelvane::Dunmoor {
namespace {

using nlohmann::json;
using ::testing::Contains;
using ::testing::Not;

const std::filesystem::path kLevelFolder = std::filesystem::path(DUNMOOR_SOURCE_DIR) / "content" / "levels";

std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

json Columns(const std::vector<Level::IntArray>& columns) {
    json out = json::array();
    for (const Level::IntArray& column : columns) out.push_back(column.ints);
    return out;
}

const json* FindButton(const json& state, std::string_view name) {
    for (const json& button : state["buttons"])
        if (button["name"] == name) return &button;
    return nullptr;
}

TEST(ShippedLevelsTest, AreTheLevelFilesOnDiskInFileNameOrder) {
    std::vector<std::string> onDisk;
    for (const auto& entry : std::filesystem::directory_iterator(kLevelFolder))
        if (entry.path().extension() == ".json") onDisk.push_back(entry.path().filename().string());
    std::sort(onDisk.begin(), onDisk.end());

    std::vector<std::string> embedded;
    for (const ShippedLevelFile& file : ShippedLevelFiles()) {
        embedded.emplace_back(file.fileName);
        SCOPED_TRACE(embedded.back());
        // A stale copy (a level edited after the last embedding) shows up here.
        EXPECT_EQ(file.text, FileText(kLevelFolder / file.fileName));
    }
    EXPECT_EQ(embedded, onDisk);
    EXPECT_EQ(ShippedLevels().levels, LoadLevelFolder(kLevelFolder));
}

TEST(GameStateTest, TheFirstFrameShowsLevelOneBehindTheMenu) {
    HeadlessGame game;
    game.Step();
    const json state = game.State();

    EXPECT_EQ(state["levelIndex"], 0);
    EXPECT_EQ(state["levelNumber"], 1);
    EXPECT_EQ(state["coins"], 0);
    EXPECT_EQ(state["phase"], "menu");
    EXPECT_THAT(state["pages"], Contains("UIMainMenu"));
    EXPECT_THAT(state["pages"], Contains("UIGame"));
    EXPECT_THAT(state["pages"], Not(Contains("UIComplete")));
    EXPECT_EQ(state["frame"], 1);

    // 0001-first-swipe.json as the player receives it, column by column, bottom row first.
    const json& board = state["board"];
    EXPECT_EQ(board["size"], json({{"x", 3}, {"z", 3}}));
    EXPECT_EQ(board["items"], json::parse("[[1, 0, 3], [2, 1, 2], [1, 2, 2]]"));
    EXPECT_EQ(board["hole"], json({{"x", 0}, {"z", 1}}));
    EXPECT_EQ(state["extraProps"], json::parse("[[0, 0, 0], [0, 0, 0], [0, 0, 0]]"));
}

TEST(GameStateTest, TheBoardIsTheSavedLevelsWrappingPastTheLast) {
    const LevelsDatabase shipped = ShippedLevels();
    const int32_t count = int32_t(shipped.levels.size());
    ASSERT_GE(count, 4);
    const struct {
        int32_t index;
        int32_t levelShown;
    } cases[] = {{3, 3}, {count + 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        HeadlessGame game;
        ASSERT_TRUE(game.StartAtLevel(c.index));
        game.Step();
        EXPECT_FALSE(game.StartAtLevel(0));
        const json state = game.State();
        const Level& level = shipped.levels[size_t(c.levelShown)];
        EXPECT_EQ(state["levelIndex"], c.index);
        EXPECT_EQ(state["levelNumber"], c.index + 1);
        EXPECT_EQ(state["board"]["size"], json({{"x", level.size.x}, {"z", level.size.z}}));
        EXPECT_EQ(state["board"]["items"], Columns(level.itemsShuffled));
        EXPECT_EQ(state["extraProps"], Columns(level.extraProps));
    }
}

TEST(GameStateTest, TapToPlayIsShownOnScreenUntilItIsTapped) {
    HeadlessGame game;
    game.Step();
    const json before = game.State();
    const json* tapToPlay = FindButton(before, "tapToPlay");
    ASSERT_NE(tapToPlay, nullptr) << before["buttons"].dump();
    const float x = (*tapToPlay)["x"], y = (*tapToPlay)["y"], w = (*tapToPlay)["w"], h = (*tapToPlay)["h"];
    EXPECT_GE(x, 0.0f);
    EXPECT_GE(y, 0.0f);
    EXPECT_LE(x + w, 540.0f);
    EXPECT_LE(y + h, 960.0f);
    // It covers the board, in the middle of the screen.
    EXPECT_GE(w, 270.0f);
    EXPECT_GE(h, 270.0f);
    EXPECT_LT(x, 270.0f);
    EXPECT_LT(y, 480.0f);
    EXPECT_GT(x + w, 270.0f);
    EXPECT_GT(y + h, 480.0f);

    ASSERT_TRUE(game.TapButton("tapToPlay"));
    game.Seconds(1.0f);
    const json after = game.State();
    EXPECT_EQ(after["phase"], "play");
    EXPECT_THAT(after["pages"], Not(Contains("UIMainMenu")));
    EXPECT_THAT(after["pages"], Contains("UIGame"));
    EXPECT_EQ(FindButton(after, "tapToPlay"), nullptr);
    EXPECT_FALSE(game.TapButton("tapToPlay"));
}

TEST(GameStateTest, APhaseOfSlidingLastsUntilTheTileArrives) {
    HeadlessGame game;
    game.Step();
    // Level 1: the hole is at (0, 1) and a swipe left slides the plain tile at (1, 1) into it.
    game.Drag({270.0f, 480.0f}, {150.0f, 480.0f});
    const json sliding = game.State();
    EXPECT_EQ(sliding["phase"], "sliding");
    // The logical board has changed before the tile arrives.
    EXPECT_EQ(sliding["board"]["hole"], json({{"x", 1}, {"z", 1}}));
    game.Seconds(1.0f);
    EXPECT_EQ(game.State()["phase"], "play");
}

}  // namespace
}  // namespace Kelvane::Dunmoor
