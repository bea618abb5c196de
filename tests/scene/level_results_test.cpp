// Stars for the moves against the par, the best result kept per level, the completion page's
// moves and stars, and the level map's replays: played through the headless game by swipes and
// taps as a player would.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "board/level_results.h"
#include "platform/framework/json.h"
#include "platform/framework/ui/graphic.h"
#include "platform/framework/ui/page_controller.h"
#include "scene/headless_game.h"
#include "ui/ui_complete.h"

namespace Kelvane::Dunmoor {
namespace {

using Way = HeadlessGame::SwipeDirection;

// The cases pin a slack of two moves or half the par, whichever is more. At par 4 it is 2, so 6
// moves earn two stars and 7 earn one; at par 10 it is 5, so 15 still earn two. Fewer moves than
// the par earn no more than three.
TEST(StarsTest, ThreeAtParTwoWithinTheSlackOneBeyond) {
    const struct Case {
        int32_t moves, par, stars;
    } cases[] = {
        {2, 2, 3},
        {1, 2, 3},
        {3, 2, 2},
        {4, 2, 2},
        {5, 2, 1},
        {40, 2, 1},
        // The slack grows to half the par on long levels.
        {10, 10, 3},
        {15, 10, 2},
        {16, 10, 1},
        {6, 4, 2},
        {7, 4, 1},
        // No par known: every solve is as good as it gets.
        {1, 0, 3},
        {99, 0, 3},
    };
    // A non-fatal check, so one run reports every case that is off.
    for (const Case& c : cases) EXPECT_EQ(StarsFor(c.moves, c.par), c.stars) << c.moves << " moves at par " << c.par;
}

// Gives each test a save folder of its own, emptied before and after, and the helpers that play
// swipes and read the completion page.
class LevelResultsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    GameSceneOptions WithSaves() const {
        GameSceneOptions options;
        options.saves.folder = folder;
        return options;
    }
    // A fatal check returns only from this function, so after a refused swipe the calling test
    // goes on and its own checks fail too. The message says which swipe it was.
    static void Play(HeadlessGame& game, const std::vector<Way>& swipes) {
        for (size_t i = 0; i < swipes.size(); ++i) ASSERT_TRUE(game.Swipe(swipes[i])) << "swipe " << i;
    }
    // Reads the sprite names off the page object itself, from the first star to the last: "star"
    // for an earned one, "star_empty" for the rest.
    static std::vector<std::string> CompletionStars(HeadlessGame& game) {
        UIComplete* page = PageController::GetPage<UIComplete>(game.GetEngine());
        std::vector<std::string> sprites;
        for (Image* star : page->starImages) sprites.push_back(star->sprite);
        return sprites;
    }
    static std::string CompletionMoves(HeadlessGame& game) {
        return PageController::GetPage<UIComplete>(game.GetEngine())->movesText->text;
    }

    // The seed and the test's name go into the path, so tests of this fixture do not share saves.
    // The running test is already known to the framework when it constructs the fixture.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("dunmoor_results_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

constexpr int32_t kReward = 10;
// Level 1 (par 2) solved at par, and with one and two detours (a swipe and its way back).
const std::vector<Way> kLevel1AtPar = {Way::Left, Way::Left};
// The right swipe takes back the first left one, so the last two swipes solve the level from its
// opening board: 4 moves at par 2, still within the slack.
const std::vector<Way> kLevel1In4 = {Way::Left, Way::Right, Way::Left, Way::Left};
// Two such detours make 6 moves, four over the par and beyond the slack of two, so this solve
// earns a single star.
const std::vector<Way> kLevel1In6 = {Way::Left, Way::Right, Way::Left, Way::Right, Way::Left, Way::Left};
const std::vector<Way> kLevel2AtPar = {Way::Down, Way::Right};

TEST_F(LevelResultsTest, ASolveShowsItsMovesAndStarsAndTheBestIsKeptAcrossARestart) {
    const struct Case {
        const char* name;
        std::vector<Way> swipes;
        int32_t stars;
        std::vector<std::string> shown;
    } cases[] = {
        {"at par", kLevel1AtPar, 3, {"star", "star", "star"}},
        {"two over par", kLevel1In4, 2, {"star", "star", "star_empty"}},
        {"four over par", kLevel1In6, 1, {"star", "star_empty", "star_empty"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole test, not once per case, so each case empties the folder
        // itself. Otherwise the best result of the case before would be loaded.
        std::filesystem::remove_all(folder);
        {
            HeadlessGame game(WithSaves());
            game.Step();
            ASSERT_EQ(game.State()["par"], 2);
            // No stars and a best of 0 stand for a level not yet solved; the first level is open
            // from the start.
            ASSERT_EQ(game.State()["levels"][0], Json({{"stars", 0}, {"best", 0}, {"locked", false}}));
            Play(game, c.swipes);
            const Json state = game.State();
            const int32_t moves = int32_t(c.swipes.size());
            EXPECT_EQ(state["solve"], Json({{"levelNumber", 1},
                                            {"moves", moves},
                                            {"par", 2},
                                            {"stars", c.stars},
                                            {"reward", kReward},
                                            {"replay", false}}));
            // On a first solve the moves made become the best, whatever the stars.
            EXPECT_EQ(state["levels"][0], Json({{"stars", c.stars}, {"best", moves}, {"locked", false}}));
            // Solving level 1 opens level 2 and nothing further.
            EXPECT_EQ(state["levels"][1]["locked"], false);
            EXPECT_EQ(state["levels"][2]["locked"], true);
            // The reward for a first solve is the same 10 coins in all three cases, whether it
            // earned one star or three.
            EXPECT_EQ(state["coins"], kReward);
            EXPECT_EQ(CompletionStars(game), c.shown);
            EXPECT_EQ(CompletionMoves(game), "Moves " + std::to_string(moves) + "   Par 2");
            EXPECT_EQ(game.Errors(), std::vector<std::string>{});
            game.Quit();
        }
        // A new game on the same folder: what it reports for level 1 can only come from the save.
        HeadlessGame again(WithSaves());
        again.Step();
        EXPECT_EQ(again.State()["levels"][0],
                  Json({{"stars", c.stars}, {"best", int32_t(c.swipes.size())}, {"locked", false}}));
    }
}

TEST_F(LevelResultsTest, AReplayFromTheMapKeepsTheCurrentLevelAndPaysOnlyForMoreStars) {
    HeadlessGame game(WithSaves());
    game.Step();
    // Level 1 is solved badly on purpose, with one star, so that the replays below have two better
    // results to reach.
    Play(game, kLevel1In6);
    Play(game, kLevel2AtPar);
    ASSERT_EQ(game.State()["levelIndex"], 2);
    // The waiting board of the current level, which must come back unchanged after the map is
    // closed and after each replay.
    const Json level3Board = game.State()["board"]["items"];
    // The expected total, kept by hand from here on: two first solves make 20 coins.
    int32_t coins = 2 * kReward;
    ASSERT_EQ(game.State()["coins"], coins);

    // The map: the two levels solved and the current one open, the next one locked.
    ASSERT_TRUE(game.TapButton("levelMapButton"));
    game.Step(2);
    Json state = game.State();
    EXPECT_THAT(state["pages"], ::testing::Contains("UILevelMap"));
    // Captures the state by reference, so it searches whatever was last assigned to it, not a copy
    // from this point.
    const auto listed = [&state](const std::string& name) {
        for (const Json& button : state["buttons"])
            if (button["name"] == name) return true;
        return false;
    };
    EXPECT_TRUE(listed("levelButton1"));
    EXPECT_TRUE(listed("levelButton3"));
    // A locked level's button is missing from the listed buttons, and a tap on it is refused just
    // as for a name that does not exist.
    EXPECT_FALSE(listed("levelButton4"));
    EXPECT_FALSE(game.TapButton("levelButton4"));
    EXPECT_EQ(state["levels"][0]["stars"], 1);
    EXPECT_EQ(state["levels"][1]["stars"], 3);
    // Closed, the menu is back with the board as it was.
    ASSERT_TRUE(game.TapButton("levelMapCloseButton"));
    game.Step(2);
    state = game.State();
    EXPECT_THAT(state["pages"], ::testing::Contains("UIMainMenu"));
    EXPECT_THAT(state["pages"], ::testing::Not(::testing::Contains("UILevelMap")));
    EXPECT_EQ(state["board"]["items"], level3Board);

    // The order of the rows matters, since each replay is judged against the best the rows before
    // it left. One star is already saved, so the first row pays nothing, the next two pay for
    // going to 2 and then 3 stars, and the last finds nothing left to improve.
    const struct Replay {
        const char* name;
        std::vector<Way> swipes;
        int32_t stars;   // of the solve
        int32_t reward;  // paid
        Json saved;      // level 1's best after it
    } replays[] = {
        {"as many stars as before", kLevel1In6, 1, 0, {{"stars", 1}, {"best", 6}, {"locked", false}}},
        {"more stars", kLevel1In4, 2, kReward, {{"stars", 2}, {"best", 4}, {"locked", false}}},
        {"the most stars", kLevel1AtPar, 3, kReward, {{"stars", 3}, {"best", 2}, {"locked", false}}},
        {"the most stars again", kLevel1AtPar, 3, 0, {{"stars", 3}, {"best", 2}, {"locked", false}}},
    };
    for (const Replay& replay : replays) {
        SCOPED_TRACE(replay.name);
        ASSERT_TRUE(game.TapButton("levelMapButton"));
        game.Step(2);
        ASSERT_TRUE(game.TapButton("levelButton1"));
        game.Step(2);
        state = game.State();
        EXPECT_EQ(state["replaying"], true);
        // The replay puts level 1 on the board but leaves the player's progress at index 2.
        EXPECT_EQ(state["levelIndex"], 2);
        EXPECT_EQ(state["phase"], "menu");
        EXPECT_THAT(state["pages"], ::testing::Not(::testing::Contains("UILevelMap")));
        Play(game, replay.swipes);
        state = game.State();
        EXPECT_EQ(state["solve"]["replay"], true);
        // These are the stars of this solve alone, while the level's entry below holds the best so
        // far.
        EXPECT_EQ(state["solve"]["stars"], replay.stars);
        EXPECT_EQ(state["solve"]["reward"], replay.reward);
        // The total runs 20, 30, 40, 40: a better result pays the flat reward once, not once for
        // each star.
        coins += replay.reward;
        EXPECT_EQ(state["coins"], coins);
        EXPECT_EQ(state["levels"][0], replay.saved);
        // Back at the current level, as it was.
        EXPECT_EQ(state["replaying"], false);
        EXPECT_EQ(state["phase"], "menu");
        EXPECT_EQ(state["levelIndex"], 2);
        EXPECT_EQ(state["board"]["items"], level3Board);
    }
    EXPECT_EQ(game.Errors(), std::vector<std::string>{});

    // The current level from the map plays on as usual, and its solve moves on.
    ASSERT_TRUE(game.TapButton("levelMapButton"));
    game.Step(2);
    ASSERT_TRUE(game.TapButton("levelButton3"));
    game.Step(2);
    // Level 3 is the current level, so choosing it on the map is not a replay, and the board is
    // the one that was waiting.
    EXPECT_EQ(game.State()["replaying"], false);
    EXPECT_EQ(game.State()["board"]["items"], level3Board);
    game.Quit();

    HeadlessGame again(WithSaves());
    again.Step();
    // Level 3 was opened but not solved, so the restart comes back to index 2, with the 40 coins
    // and level 1's three stars.
    EXPECT_EQ(again.State()["levelIndex"], 2);
    EXPECT_EQ(again.State()["coins"], coins);
    EXPECT_EQ(again.State()["levels"][0]["stars"], 3);
}

// A level left mid-way waits behind the menu as it was left; a replay from the map leaves it so, and
// the game comes back to it with its slides, to undo or to go on from.
TEST_F(LevelResultsTest, AReplayLeavesTheCurrentLevelAsThePlayerLeftIt) {
    // Declared outside the block because the second game is compared with it after the first is
    // gone.
    Json moved;
    {
        HeadlessGame game(WithSaves());
        game.Step();
        Play(game, kLevel1AtPar);
        Play(game, kLevel2AtPar);
        ASSERT_EQ(game.State()["levelIndex"], 2);
        ASSERT_TRUE(game.TapButton("tapToPlay"));
        game.Step();
        bool slid = false;
        // Stops at the first swipe that slides a tile, so just one slide is made and the test does
        // not depend on which direction level 3 allows.
        for (const Way way : {Way::Left, Way::Right, Way::Up, Way::Down}) {
            const Json before = game.State()["board"]["items"];
            // A successful swipe may still move nothing, so the board before and after decides.
            if (game.Swipe(way) && game.State()["board"]["items"] != before) {
                slid = true;
                break;
            }
        }
        ASSERT_TRUE(slid) << "level 3 lets some swipe slide";
        moved = game.State()["board"]["items"];
        game.Step();
    }  // gone without quitting, as a killed app goes
    HeadlessGame game(WithSaves());
    game.Step();
    // Nothing called Quit, so the slide must have reached the save while the game was still
    // running.
    ASSERT_EQ(game.State()["board"]["items"], moved);
    ASSERT_EQ(game.State()["moves"], 1);

    ASSERT_TRUE(game.TapButton("levelMapButton"));
    game.Step(2);
    ASSERT_TRUE(game.TapButton("levelButton1"));
    game.Step(2);
    ASSERT_EQ(game.State()["replaying"], true);
    Play(game, kLevel1AtPar);
    const Json state = game.State();
    EXPECT_EQ(state["replaying"], false);
    EXPECT_EQ(state["levelIndex"], 2);
    EXPECT_EQ(state["board"]["items"], moved);
    // The replay's two moves are not added to the count of the level left waiting, which stays at
    // its one slide.
    EXPECT_EQ(state["moves"], 1);
    EXPECT_EQ(game.Errors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace Kelvane::Dunmoor
