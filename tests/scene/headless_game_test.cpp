// The headless driver: what it feeds the engine frame by frame, and the game played through it
// by injected touches only.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/engine.h"
#include "platform/engine/pointer_input.h"
#include "platform/engine/scene_object.h"
#include "platform/framework/json.h"
#include "platform/framework/save_store/save_store.h"
#include "scene/headless_game.h"
#include "scene/shipped_levels.h"
#include "tests/support/log_capture.h"

namespace Kelvane::Dunmoor {
namespace {

using Way = HeadlessGame::SwipeDirection;

// Keeps the pointer snapshot of every frame it is updated in.
class PointerLog : public Component {
public:
    // One entry per frame in which the component updates, so index 0 is the first frame after it
    // was added, not the game's first frame.
    std::vector<PointerFrame> frames;

protected:
    // The snapshot is stored by value, so later frames leave the earlier entries as they were.
    void Update() override { frames.push_back(GetEngine().Input().Current()); }
};

// Gives the level's columns the shape the game's state reports under "board" and "items", an array
// of columns with the bottom row first, so that the two compare with a plain equality.
Json Columns(const std::vector<Level::IntArray>& columns) {
    Json out = Json::array();
    for (const Level::IntArray& column : columns) out.push_back(column.ints);
    return out;
}

// The log belongs to an object in the game's engine, so the reference must not be used once the
// game is gone.
PointerLog& AddPointerLog(HeadlessGame& game) {
    return game.GetEngine().CreateObject("PointerLog").AddComponent<PointerLog>();
}

// Three steps over (60, -120) make (20, -40) a step: one frame begins the touch at the start,
// three move it, one ends it at the aim, and the extra Step shows a frame without touches. That
// makes six entries.
TEST(HeadlessGameTest, DragBeginsMovesInEqualStepsAndEndsWhereItWasAimed) {
    HeadlessGame game;
    // This frame passes before the log exists, so the first entry recorded is the touch beginning.
    game.Step();
    PointerLog& log = AddPointerLog(game);
    game.Drag({100.0f, 200.0f}, {160.0f, 80.0f}, 3);
    game.Step();

    const struct {
        int32_t touches;
        TouchPhase phase;
        Vec2 position;
    } expected[] = {{1, TouchPhase::Began, {100.0f, 200.0f}}, {1, TouchPhase::Moved, {120.0f, 160.0f}},
                    {1, TouchPhase::Moved, {140.0f, 120.0f}}, {1, TouchPhase::Moved, {160.0f, 80.0f}},
                    {1, TouchPhase::Ended, {160.0f, 80.0f}},  {0, TouchPhase::Began, {0.0f, 0.0f}}};
    // A fatal check, because the loop below indexes the frames by the table's length.
    ASSERT_EQ(log.frames.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const PointerFrame& frame = log.frames[i];
        EXPECT_EQ(frame.screenSize, Vec2(540.0f, 960.0f));
        // The drag arrives as a touch alone; the held primary pointer stays out of it.
        EXPECT_FALSE(frame.primaryHeld);
        ASSERT_EQ(frame.touchCount, expected[i].touches);
        // With no touch there is nothing to compare, so the phase and position in the table's last
        // row are fillers.
        if (frame.touchCount == 0) continue;
        EXPECT_EQ(frame.touches[0].phase, expected[i].phase);
        EXPECT_FLOAT_EQ(frame.touches[0].position.x, expected[i].position.x);
        EXPECT_FLOAT_EQ(frame.touches[0].position.y, expected[i].position.y);
    }
}

TEST(HeadlessGameTest, TapBeginsAndEndsAtOnePointOnTheScreenOfTheOptions) {
    GameSceneOptions options;
    options.screenSize = {720.0f, 1280.0f};
    HeadlessGame game(options);
    PointerLog& log = AddPointerLog(game);
    game.Tap({30.0f, 40.0f});
    // A tap takes exactly two frames, one that begins the touch and one that ends it, with no move
    // between.
    ASSERT_EQ(log.frames.size(), 2u);
    for (const PointerFrame& frame : log.frames) {
        EXPECT_EQ(frame.screenSize, Vec2(720.0f, 1280.0f));
        ASSERT_EQ(frame.touchCount, 1);
        EXPECT_EQ(frame.touches[0].position, Vec2(30.0f, 40.0f));
    }
    EXPECT_EQ(log.frames[0].touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(log.frames[1].touches[0].phase, TouchPhase::Ended);
    // The driver's own count and the engine clock's agree, and making the game has not passed a
    // frame by itself.
    EXPECT_EQ(game.Frames(), 2u);
    EXPECT_EQ(game.GetEngine().GetClock().FrameCount(), 2u);
}

// Half a second at sixty frames a second is 30 frames. Zero seconds still steps once, hence 31 and
// not 30.
TEST(HeadlessGameTest, SecondsStepsWholeFramesOfASixtieth) {
    HeadlessGame game;
    game.Seconds(0.5f);
    EXPECT_EQ(game.Frames(), 30u);
    // A sixtieth has no exact binary form, so the summed time is compared with a tolerance.
    EXPECT_NEAR(game.GetEngine().GetClock().UnscaledTimePrecise(), 0.5, 1e-4);
    game.Seconds(0.0f);
    EXPECT_EQ(game.Frames(), 31u);
}

TEST(HeadlessGameTest, AButtonThatIsNotShownIsNotTappedAndNoFramePasses) {
    HeadlessGame game;
    game.Step();
    // A missing button is reported by the return value, before a touch is fed in: the count stays
    // at the one frame stepped above.
    EXPECT_FALSE(game.TapButton("noSuchButton"));
    EXPECT_EQ(game.Frames(), 1u);
}

TEST(HeadlessGameTest, ASwipeMovesTheTileOnTheFarSideOfTheHole) {
    // Level 1 as received, columns bottom row first; the hole is at (0, 1).
    const Json received = Json::parse("[[1, 0, 3], [2, 1, 2], [1, 2, 2]]");
    const struct {
        Way way;
        const char* items;
        GridCoord hole;
    } cases[] = {
        // The plain tile right of the hole slides left.
        {Way::Left, "[[1, 1, 3], [2, 0, 2], [1, 2, 2]]", {1, 1}},
        // The plain tile below the hole slides up (up is towards the top of the screen).
        {Way::Up, "[[0, 1, 3], [2, 1, 2], [1, 2, 2]]", {0, 0}},
        // Nothing lies left of the hole.
        {Way::Right, "[[1, 0, 3], [2, 1, 2], [1, 2, 2]]", {0, 1}},
        // Above the hole lies fixed ground.
        {Way::Down, "[[1, 0, 3], [2, 1, 2], [1, 2, 2]]", {0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.way));
        HeadlessGame game;
        game.Step();
        // Every expected board below is worked out from this one, so a changed first level stops
        // the case here instead of failing as a wrong slide.
        ASSERT_EQ(game.State()["board"]["items"], received);
        // The swipe reports success even where no tile can move, as in the last two cases; only
        // the board tells whether something slid.
        ASSERT_TRUE(game.Swipe(c.way));
        const Json state = game.State();
        EXPECT_EQ(state["phase"], "play");
        EXPECT_EQ(state["board"]["items"], Json::parse(c.items));
        // Here x is the column and z the row from the bottom. For the left swipe the tile at (1,
        // 1) goes to (0, 1), so the hole, the 0 among the items, ends at (1, 1).
        EXPECT_EQ(state["board"]["hole"], Json({{"x", c.hole.x}, {"z", c.hole.z}}));
    }
}

TEST(HeadlessGameTest, TheLogIsKeptAsLines) {
    HeadlessGame game;
    const LogCapture quiet;  // the lines are the driver's to keep, not the run's to print
    Debug::Log("a line for the driver");
    Debug::LogError("an error for the driver");
    const std::vector<std::string>& log = game.Log();
    // The game may have logged lines of its own before these, so the checks count from the end of
    // the log.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2], "a line for the driver");
    EXPECT_EQ(log.back(), "an error for the driver");
    // An error is kept twice, in the log among the other lines and in the list of errors.
    ASSERT_FALSE(game.Errors().empty());
    EXPECT_EQ(game.Errors().back(), "an error for the driver");
}

class HeadlessGameSaveTest : public ::testing::Test {
protected:
    // Clears the folder first as well, since a run that was cut short leaves its saves behind.
    void SetUp() override {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Two games made from these options share one folder, which is how a test plays a restart.
    GameSceneOptions WithSaves() const {
        GameSceneOptions options;
        options.saves.folder = folder;
        return options;
    }

    std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("dunmoor_headless_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

constexpr int32_t kRewardPerLevel = 10;

// The shortest swipes that solve each of the first three shipped levels.
const std::vector<std::vector<Way>> kSolutions = {
    {Way::Left, Way::Left},
    {Way::Down, Way::Right},
    {Way::Left, Way::Down, Way::Right},
};

TEST_F(HeadlessGameSaveTest, ThreeLevelsPlayedBySwipesAloneAreKeptAcrossARestart) {
    // Read separately from the game, so the boards it shows can be held against the shipped data.
    const LevelsDatabase shipped = ShippedLevels();
    {
        HeadlessGame game(WithSaves());
        game.Step();
        ASSERT_EQ(game.State()["coins"], 0);
        for (size_t level = 0; level < kSolutions.size(); ++level) {
            SCOPED_TRACE("level index " + std::to_string(level));
            const std::vector<Way>& swipes = kSolutions[level];
            for (size_t i = 0; i < swipes.size(); ++i) {
                ASSERT_TRUE(game.Swipe(swipes[i])) << "swipe " << i;
                const Json state = game.State();
                // Before the last swipe the level must still be in play, which shows that no
                // shorter start of the solution already solves it.
                if (i + 1 < swipes.size()) {
                    ASSERT_EQ(state["phase"], "play") << "swipe " << i;
                    ASSERT_EQ(state["levelIndex"], level);
                }
            }
            // The last swipe solved the board; the next one waits behind the menu.
            const Json next = game.State();
            EXPECT_EQ(next["phase"], "menu");
            EXPECT_EQ(next["levelIndex"], level + 1);
            EXPECT_THAT(next["pages"], ::testing::Contains("UIMainMenu"));
            // Looking one level ahead means that at least four levels must be shipped for the
            // three solutions.
            EXPECT_EQ(next["board"]["items"], Columns(shipped.levels[level + 1].itemsShuffled));
            EXPECT_EQ(next["coins"], kRewardPerLevel * int32_t(level + 1));
        }
        EXPECT_EQ(game.Errors(), std::vector<std::string>{});
        // The first game quits and is destroyed at the end of this block, before the second one
        // opens the same folder.
        game.Quit();
    }
    HeadlessGame again(WithSaves());
    again.Step();
    const Json state = again.State();
    // Three levels solved from index 0 leave the player at index 3, with 30 coins.
    EXPECT_EQ(state["levelIndex"], 3);
    EXPECT_EQ(state["phase"], "menu");
    EXPECT_EQ(state["coins"], 3 * kRewardPerLevel);
}

}  // namespace
}  // namespace Kelvane::Dunmoor
