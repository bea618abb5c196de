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

#include "level/level_file.h"
#include "platform/framework/json.h"
#include "rules/board_model.h"
#include "rules/swipe_direction.h"
#include "platform/framework/ui/graphic.h"
#include "scene/headless_game.h"
#include "scene/shipped_levels.h"
#include "ui/ui_level_number_text.h"

namespace Kelvane::Dunmoor {
namespace {

using ::testing::Contains;
using ::testing::Not;

// Rooted at the source directory the build passes in as a macro, so the comparison below reads the
// files in the source tree.
const std::filesystem::path kLevelFolder = std::filesystem::path(DUNMOOR_SOURCE_DIR) / "content" / "levels";

// Binary mode stops line endings being translated, which matters because the result is compared
// byte for byte with embedded text. A file that can't be opened gives an empty string and no
// exception.
std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Builds the same nested form the state uses: one inner array per column. Starting from an array
// and not a default value makes an empty list come out as [] and not null.
Json Columns(const std::vector<Level::IntArray>& columns) {
    Json out = Json::array();
    for (const Level::IntArray& column : columns) out.push_back(column.ints);
    return out;
}

// The pointer leads into the given state, so the caller must keep that state in a variable for as
// long as it uses the result. A button that isn't shown gives nullptr.
const Json* FindButton(const Json& state, std::string_view name) {
    for (const Json& button : state["buttons"])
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
    // The answers ride beside the files, not in them.
    std::vector<Level> played = ShippedLevels().levels;
    for (Level& level : played) {
        level.fewestMoves = 0;
        level.answer.clear();
    }
    EXPECT_EQ(played, LoadLevelFolder(kLevelFolder));
}

// Each level's par and answer come from the answers file, and the answer solves the board in par.
TEST(ShippedLevelsTest, CarryTheirParAndAnAnswerThatSolvesThemInIt) {
    for (const Level& level : ShippedLevels().levels) {
        SCOPED_TRACE(level.answer);
        ASSERT_GT(level.fewestMoves, 0);
        BoardModel board(level, LevelLayout::Shuffled);
        std::istringstream swipes(level.answer);
        int32_t moves = 0;
        for (std::string name; swipes >> name; ++moves) {
            const auto swipe = ParseSwipeDirection(name);
            ASSERT_TRUE(swipe && board.CanSlide(*swipe)) << name;
            EXPECT_FALSE(board.IsSolved()) << "solved before the answer's end";
            board.Slide(*swipe);
        }
        EXPECT_EQ(moves, level.fewestMoves);
        EXPECT_TRUE(board.IsSolved());
    }
}

// Returns the keys in the order the object iterates them. The order test needs a Json that keeps
// insertion order: with sorted keys "ad" would come before "levelIndex".
std::vector<std::string> Keys(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) keys.push_back(key);
    return keys;
}

// The printed state reads in the order the header documents, the same on every run and platform.
TEST(GameStateTest, TheFieldsComeInTheDocumentedOrder) {
    HeadlessGame game;
    game.Step();
    const Json state = game.State();
    ASSERT_FALSE(state["buttons"].empty());
    const struct {
        const char* what;
        const Json& object;
        std::vector<std::string> keys;
    } cases[] = {
        {"state",
         state,
         {"levelIndex", "levelNumber", "coins", "phase", "pages", "board", "moves", "par", "buttons", "frame",
          "gameTime", "extraProps", "cart", "store", "header", "ad", "messages", "tutorials", "hint", "tutorial",
          "replaying", "levels", "solve"}},
        {"board", state["board"], {"size", "items", "hole", "refusals", "lastRefusal"}},
        {"board size", state["board"]["size"], {"x", "z"}},
        {"hint", state["hint"], {"tile", "swipe", "free"}},
        {"button", state["buttons"][0], {"name", "label", "x", "y", "w", "h"}},
        {"cart", state["cart"], {"x", "z", "active", "riding"}},
        {"store", state["store"], {"selected", "open", "preview"}},
        {"level", state["levels"][0], {"stars", "best", "locked"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Keys(c.object), c.keys) << c.what << ": " << c.object.dump();
    EXPECT_EQ(state.dump().rfind("{\"levelIndex\":0,\"levelNumber\":1,\"coins\":0,\"phase\":\"menu\",", 0), 0u)
        << state.dump();
}

TEST(GameStateTest, TheFirstFrameShowsLevelOneBehindTheMenu) {
    HeadlessGame game;
    game.Step();
    const Json state = game.State();

    EXPECT_EQ(state["levelIndex"], 0);
    EXPECT_EQ(state["levelNumber"], 1);
    EXPECT_EQ(state["coins"], 0);
    EXPECT_EQ(state["phase"], "menu");
    EXPECT_THAT(state["pages"], Contains("UIMainMenu"));
    EXPECT_THAT(state["pages"], Contains("UIGame"));
    EXPECT_THAT(state["pages"], Not(Contains("UIComplete")));
    // Building the game runs no frame, so a single Step makes the count 1.
    EXPECT_EQ(state["frame"], 1);

    // 0001-first-swipe.json as the player receives it, column by column, bottom row first.
    const Json& board = state["board"];
    EXPECT_EQ(board["size"], Json({{"x", 3}, {"z", 3}}));
    EXPECT_EQ(board["items"], Json::parse("[[1, 0, 3], [2, 1, 2], [1, 2, 2]]"));
    EXPECT_EQ(board["hole"], Json({{"x", 0}, {"z", 1}}));
    EXPECT_EQ(state["extraProps"], Json::parse("[[0, 0, 0], [0, 0, 0], [0, 0, 0]]"));
}

// Level 1's par is its two swipes; each slide counts, and a restart begins the count again.
TEST(GameStateTest, CountsTheLevelsMovesAgainstItsPar) {
    HeadlessGame game;
    game.Step();
    EXPECT_EQ(game.State()["moves"], 0);
    EXPECT_EQ(game.State()["par"], 2);
    ASSERT_TRUE(game.TapButton("tapToPlay"));
    game.Step();
    ASSERT_TRUE(game.Swipe(HeadlessGame::SwipeDirection::Left));
    EXPECT_EQ(game.State()["moves"], 1);
    ASSERT_TRUE(game.TapButton("reloadButton"));
    game.Step(5);
    EXPECT_EQ(game.State()["moves"], 0);
}

// The store's header names the store, where the menu shows the level number; closing it brings the
// number back.
TEST(GameStateTest, TheStoresHeaderNamesTheStoreInPlaceOfTheLevelNumber) {
    HeadlessGame game;
    game.Seconds(1.0f);
    EXPECT_EQ(game.State()["header"], "LEVEL 1");
    ASSERT_TRUE(game.TapButton("storeButton"));
    game.Seconds(1.5f);
    ASSERT_EQ(game.State()["store"]["open"], true);
    EXPECT_EQ(game.State()["header"], "Store");
    EXPECT_FALSE(UILevelNumberText::Of(game.GetEngine()).levelNumberText->Enabled()) << "the level number is hidden";
    ASSERT_TRUE(game.TapButton("closeButton"));
    game.Seconds(1.5f);
    EXPECT_EQ(game.State()["header"], "LEVEL 1");
    EXPECT_TRUE(UILevelNumberText::Of(game.GetEngine()).levelNumberText->Enabled());
}

TEST(GameStateTest, TheBoardIsTheSavedLevelsWrappingPastTheLast) {
    const LevelsDatabase shipped = ShippedLevels();
    const int32_t count = int32_t(shipped.levels.size());
    // Index 3 is looked up directly below, which takes at least four levels.
    ASSERT_GE(count, 4);
    const struct {
        int32_t index;
        int32_t levelShown;
    } cases[] = {{3, 3}, {count + 1, 1}};
    // With 10 levels, index 11 would show the board of level 11 % 10 = 1, while the state still
    // reports levelIndex 11 and levelNumber 12: only the board wraps, not the player's progress.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        HeadlessGame game;
        ASSERT_TRUE(game.StartAtLevel(c.index));
        game.Step();
        // Once a frame has run, the starting level can't be changed. The index check below also
        // shows that the refused call left the level alone.
        EXPECT_FALSE(game.StartAtLevel(0));
        const Json state = game.State();
        const Level& level = shipped.levels[size_t(c.levelShown)];
        EXPECT_EQ(state["levelIndex"], c.index);
        EXPECT_EQ(state["levelNumber"], c.index + 1);
        EXPECT_EQ(state["board"]["size"], Json({{"x", level.size.x}, {"z", level.size.z}}));
        EXPECT_EQ(state["board"]["items"], Columns(level.itemsShuffled));
        EXPECT_EQ(state["extraProps"], Columns(level.extraProps));
    }
}

TEST(GameStateTest, TapToPlayIsShownOnScreenUntilItIsTapped) {
    HeadlessGame game;
    game.Step();
    const Json before = game.State();
    const Json* tapToPlay = FindButton(before, "tapToPlay");
    ASSERT_NE(tapToPlay, nullptr) << before["buttons"].dump();
    // The bounds below are for the default screen of 540 by 960, whose middle is (270, 480). The
    // rectangle must lie inside the screen, contain that middle and be at least half the screen's
    // width in both directions.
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
    const Json after = game.State();
    EXPECT_EQ(after["phase"], "play");
    EXPECT_THAT(after["pages"], Not(Contains("UIMainMenu")));
    EXPECT_THAT(after["pages"], Contains("UIGame"));
    EXPECT_EQ(FindButton(after, "tapToPlay"), nullptr);
    EXPECT_FALSE(game.TapButton("tapToPlay"));
}

// The rule hints: on the menu every rule of the board shows, gold above mines; once play begins
// only the rules the board is the first to hold stay on screen, until the board is solved, and
// they are gone while the solved board's sequence runs. Rows from content/levels/answers.tsv.
TEST(GameStateTest, TheFirstGoldAndMinesLevelsKeepTheirRuleOnScreenUntilSolved) {
    using Way = HeadlessGame::SwipeDirection;
    const Json none = Json::array();
    const Json gold = Json::array({"goldTutorialPanel"});
    const Json mines = Json::array({"minesTutorialPanel"});
    const Json both = Json::array({"goldTutorialPanel", "minesTutorialPanel"});
    const struct {
        const char* level;
        int32_t index;
        std::vector<Way> solution;
        Json onMenu, inPlay;
    } cases[] = {
        {"0001-first-swipe", 0, {Way::Left, Way::Left}, none, none},
        {"0004-first-gold", 3, {Way::Up, Way::Left}, gold, gold},
        {"0005-gold-on-the-bend", 4, {Way::Down, Way::Down, Way::Left, Way::Left}, gold, none},
        {"0010-first-tunnel", 9, {Way::Up, Way::Right}, mines, mines},
        {"0012-gold-and-tunnel",
         11,
         {Way::Left, Way::Down, Way::Right, Way::Up, Way::Up, Way::Left, Way::Down},
         both,
         none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        HeadlessGame game;
        ASSERT_TRUE(game.StartAtLevel(c.index));
        game.Seconds(0.5f);
        EXPECT_EQ(game.State()["tutorials"], c.onMenu);
        ASSERT_TRUE(game.TapButton("tapToPlay"));
        game.Seconds(0.5f);
        ASSERT_EQ(game.State()["phase"], "play");
        EXPECT_EQ(game.State()["tutorials"], c.inPlay);
        for (size_t i = 0; i + 1 < c.solution.size(); ++i) ASSERT_TRUE(game.Swipe(c.solution[i]));
        EXPECT_EQ(game.State()["tutorials"], c.inPlay) << "the rule stays through the moves";
        // The last swipe by hand, to look while the solved board's sequence runs.
        constexpr Vec2 kCentre{270.0f, 480.0f};
        const Vec2 drags[] = {{-120.0f, 0.0f}, {120.0f, 0.0f}, {0.0f, 120.0f}, {0.0f, -120.0f}};
        game.Drag(kCentre, kCentre + drags[size_t(c.solution.back())]);
        for (int frame = 0; frame < 120 && game.State()["phase"] != "completing"; ++frame) game.Step();
        ASSERT_EQ(game.State()["phase"], "completing");
        EXPECT_EQ(game.State()["tutorials"], none);
    }
}

TEST(GameStateTest, APhaseOfSlidingLastsUntilTheTileArrives) {
    HeadlessGame game;
    game.Step();
    // Level 1: the hole is at (0, 1) and a swipe left slides the plain tile at (1, 1) into it.
    game.Drag({270.0f, 480.0f}, {150.0f, 480.0f});
    // Drag runs only the frames of the touch itself, so the state is read while the tile is still
    // on its way.
    const Json sliding = game.State();
    EXPECT_EQ(sliding["phase"], "sliding");
    // The logical board has changed before the tile arrives.
    EXPECT_EQ(sliding["board"]["hole"], Json({{"x", 1}, {"z", 1}}));
    game.Seconds(1.0f);
    EXPECT_EQ(game.State()["phase"], "play");
}

}  // namespace
}  // namespace Kelvane::Dunmoor
