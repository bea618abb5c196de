// One level played through the real game by a list of swipes: what the driver accepts as a
// level played and every way it reports a level that was not.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/game_controller.h"
#include "board/level_controller.h"
#include "scene/game_state.h"
#include "scene/headless_game.h"
#include "tests/support/level_text.h"
#include "tools/autoplay/level_play.h"

namespace Kelvane::Tools {
namespace {

using Dunmoor::HeadlessGame;
using Dunmoor::Level;
using Dunmoor::LevelsDatabase;
using Dunmoor::Testing::TextLevel;
using ::testing::HasSubstr;
using Way = SwipeDirection;

// The route runs up the middle column, from (1, 0) to (1, 2). Two swipes solve it: up, which
// takes the start's tile away, and left, which brings the corner tile onto the start.
Level TwoSwipeLevel() { return TextLevel({". R .", ". E .", ". R R"}, {1, 0}, {1, 2}); }
// The same board with a gold bar on the start's tile, which the game then never moves.
Level GoldOnStartLevel() { return TextLevel({". R .", ". E .", ". G R"}, {1, 0}, {1, 2}); }
// One swipe left solves it.
Level OneSwipeLevel() { return TextLevel({". R .", ". E R", ". R ."}, {1, 0}, {1, 2}); }
Level SolvedAsLoadedLevel() { return TextLevel({". R .", "E R .", ". R ."}, {1, 0}, {1, 2}); }

TEST(AutoplayLevelTest, ALevelPlayedToItsEndAdvancesTheIndexAndPaysTheGamesReward) {
    const struct {
        const char* name;
        Level level;
        std::vector<Way> moves;
    } cases[] = {
        {"two swipes", TwoSwipeLevel(), {Way::Up, Way::Left}},
        {"solved as loaded, by a tap", SolvedAsLoadedLevel(), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessGame game({}, LevelsDatabase({c.level, OneSwipeLevel()}));
        game.Step();
        const int32_t reward = Dunmoor::LevelController::RewardPerLevel(game.GetEngine());
        ASSERT_GT(reward, 0);

        const LevelOutcome outcome = PlayLevel(game, c.level, c.moves);
        ASSERT_TRUE(outcome.Ok()) << outcome.failure;
        EXPECT_EQ(outcome.played.levelIndex, 0);
        EXPECT_EQ(outcome.played.moves, int32_t(c.moves.size()));
        EXPECT_EQ(outcome.played.reward, reward);
        EXPECT_EQ(outcome.played.coinsBefore, 0);
        EXPECT_EQ(outcome.played.coins, reward);
        EXPECT_GT(outcome.played.gameSeconds, 1.0);
        EXPECT_EQ(Dunmoor::GameController::CurrentLevelIndex(game.GetEngine()), 1);
        EXPECT_EQ(Dunmoor::GamePhase(game.GetEngine()), "menu");
    }
}

TEST(AutoplayLevelTest, ALevelThatIsNotPlayedAsTheSwipesSayIsAFailure) {
    const struct {
        const char* name;
        Level loaded;    // what the game plays
        Level believed;  // what the driver takes it to be
        std::vector<Way> moves;
        const char* failure;
    } cases[] = {
        {"a swipe with no tile to move",
         TwoSwipeLevel(),
         TwoSwipeLevel(),
         {Way::Up, Way::Up},
         "swipe 2 of 2 (up) moves no tile of the level"},
        {"swipes that stop short",
         TwoSwipeLevel(),
         TwoSwipeLevel(),
         {Way::Up},
         "the level did not end after its last swipe"},
        {"a swipe the game refuses",
         GoldOnStartLevel(),
         TwoSwipeLevel(),
         {Way::Up, Way::Left},
         "swipe 1 of 2 (up) was not taken as the level's board takes it"},
        {"a level solved before the last swipe",
         OneSwipeLevel(),
         OneSwipeLevel(),
         {Way::Left, Way::Right},
         "the level ended at swipe 1 of 2 (left), before the last swipe"},
        {"another level than the one loaded",
         TwoSwipeLevel(),
         OneSwipeLevel(),
         {Way::Left},
         "the board the game loaded is not the level's"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessGame game({}, LevelsDatabase({c.loaded, SolvedAsLoadedLevel()}));
        game.Step();
        const LevelOutcome outcome = PlayLevel(game, c.believed, c.moves);
        EXPECT_FALSE(outcome.Ok());
        EXPECT_THAT(outcome.failure, HasSubstr(c.failure));
        EXPECT_THAT(outcome.failure, ::testing::StartsWith("level index 0: "));
    }
}

TEST(AutoplayLevelTest, TheSolversSwipesForALevelAreTheFewest) {
    const LevelSolution two = SolveLevel(TwoSwipeLevel());
    EXPECT_EQ(two.failure, "");
    EXPECT_EQ(two.moves, (std::vector<Way>{Way::Up, Way::Left}));

    // Two rails tiles cannot join the far corners of this board, however its tiles slide.
    const LevelSolution none = SolveLevel(Dunmoor::Testing::MakeLevel({". . R", "R E ."}, {0, 0}, {2, 1}));
    EXPECT_THAT(none.failure, HasSubstr("no slides solve the level"));
    EXPECT_TRUE(none.moves.empty());
}

}  // namespace
}  // namespace Kelvane::Tools
