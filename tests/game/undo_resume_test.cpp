// Undo and the level in progress, played through the game scene: the undo button and its keys take
// the slides back one by one with the slide's own animation, and a board left mid-level (a reload,
// a closed tab, a killed app) comes back as moved with its moves and its undo history.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../framework_core/temp_folder.h"
#include "actors/mine_behaviour.h"
#include "actors/rails_behaviour.h"
#include "actors/tunnel_ends.h"
#include "board/game_controller.h"
#include "board/level_progress.h"
#include "game_support.h"
#include "platform/framework/save/save_file_io.h"
#include "platform/framework/save/save_file_reader.h"
#include "platform/framework/save/string_hash.h"
#include "platform/framework/ui/graphic.h"
#include "platform/framework/ui/page_controller.h"
#include "tests/support/log_capture.h"
#include "ui/ui_game.h"

namespace Kelvane::Dunmoor {
namespace {

using Testing::GameTest;
using Testing::TextLevel;
using Testing::Yaw;

// Two rail tiles and the hole in the middle: three rails are needed from the start (1, 0) to the
// finish (1, 2), so no slide ever solves it.
Level NeverSolved() { return TextLevel({". R .", ". E .", ". R ."}, {1, 0}, {1, 2}); }

// The board as loaded and after each slide of right, up, left (the hole's walk from (1, 1): the
// tile left of it moves right, the one below that moves up, the rail tile right of that moves left).
struct Step {
    HeadlessGame::SwipeDirection swipe;
    GridCoord hole;  // after it
};
constexpr Step kSlides[] = {
    {HeadlessGame::SwipeDirection::Right, {0, 1}},
    {HeadlessGame::SwipeDirection::Up, {0, 0}},
    {HeadlessGame::SwipeDirection::Left, {1, 0}},
};
constexpr GridCoord kLoadedHole{1, 1};

class UndoTest : public GameTest {
protected:
    std::string MovesLabel() {
        const UIGame* page = PageController::GetPage<UIGame>(GetEngine());
        return page && page->movesText ? page->movesText->text : "(none)";
    }
    bool LabelShown() {
        const UIGame* page = PageController::GetPage<UIGame>(GetEngine());
        return page && page->movesText && page->movesText->GetSceneObject().ActiveInHierarchy();
    }
    bool UndoShown() {
        const Json state = State();
        for (const Json& button : state["buttons"])
            if (button["name"] == "undoButton") return true;
        return false;
    }
    // The boards the slides of kSlides leave, the loaded one first.
    std::vector<Json> PlayAll() {
        std::vector<Json> boards{State()["board"]};
        for (const Step& step : kSlides) {
            EXPECT_TRUE(game->Swipe(step.swipe));
            EXPECT_EQ(Hole(), step.hole);
            boards.push_back(State()["board"]);
        }
        return boards;
    }
};

TEST_F(UndoTest, EachUndoTakesTheLastSlideBackInTurnUntilTheLevelsStart) {
    Start({NeverSolved()});
    const std::vector<Json> boards = PlayAll();
    ASSERT_EQ(State()["moves"], 3);
    EXPECT_EQ(MovesLabel(), "Moves 3");
    EXPECT_TRUE(LabelShown());

    // Back, slide by slide: the hole walks back (1, 0) -> (0, 0) -> (0, 1) -> (1, 1), each board the
    // one the player saw before that slide.
    const GridCoord holesBack[] = {{0, 0}, {0, 1}, kLoadedHole};
    for (int undone = 1; undone <= 3; ++undone) {
        SCOPED_TRACE(undone);
        ASSERT_TRUE(game->TapButton("undoButton"));
        ASSERT_TRUE(StepUntilPlay());
        EXPECT_EQ(Hole(), holesBack[undone - 1]);
        EXPECT_EQ(State()["board"], boards[size_t(3 - undone)]);
        EXPECT_EQ(State()["moves"], 3 - undone);
        EXPECT_EQ(MovesLabel(), "Moves " + std::to_string(3 - undone));
    }
    // Nothing left to take back: a tap does nothing.
    const size_t sounds = SwipeSounds();
    ASSERT_TRUE(game->TapButton("undoButton"));
    game->Step(30);
    EXPECT_EQ(Hole(), kLoadedHole);
    EXPECT_EQ(State()["moves"], 0);
    EXPECT_EQ(SwipeSounds(), sounds);
    EXPECT_EQ(Phase(), "play");
}

TEST_F(UndoTest, TheTileSlidesBackAsAMoveSlidesItAndEveryTileEndsOnItsCell) {
    Start({NeverSolved()});
    CellBehaviour& tile = Cell({0, 1});
    ASSERT_TRUE(game->Swipe(HeadlessGame::SwipeDirection::Right));
    game->Step();
    ASSERT_EQ(tile.IndexPosition(), (GridCoord{1, 1}));
    ASSERT_TRUE(game->TapButton("undoButton"));
    // On its way back from x = 1 to x = 0, and the board takes no swipe meanwhile.
    EXPECT_EQ(Phase(), "sliding");
    game->Step(2);
    const float x = tile.Position().x;
    EXPECT_GT(x, 0.05f);
    EXPECT_LT(x, 0.95f);
    EXPECT_EQ(SwipeSounds(), 2u);
    ASSERT_TRUE(StepUntilPlay());
    game->Step();
    EXPECT_EQ(tile.IndexPosition(), (GridCoord{0, 1}));
    EXPECT_FLOAT_EQ(tile.Position().x, 0.0f);
    EXPECT_EQ(&Cell({0, 1}), &tile);
}

TEST_F(UndoTest, AnUndoWhileATileSlidesOrOnTheMenuDoesNothing) {
    Start({NeverSolved()});
    // On the menu the button is not shown, and the board has nothing to undo anyway.
    EXPECT_FALSE(UndoShown());
    EXPECT_FALSE(LabelShown());
    EXPECT_FALSE(LevelController::Undo(GetEngine()));
    ASSERT_TRUE(game->Swipe(HeadlessGame::SwipeDirection::Right));
    EXPECT_TRUE(UndoShown());
    EXPECT_TRUE(LabelShown());
    game->Drag(kCentre, kCentre + Vec2(0.0f, 120.0f), 2);  // up: (0, 0) slides into (0, 1)
    ASSERT_EQ(Phase(), "sliding");
    EXPECT_FALSE(LevelController::Undo(GetEngine()));
    ASSERT_TRUE(StepUntilPlay());
    EXPECT_EQ(Hole(), (GridCoord{0, 0}));
    EXPECT_EQ(State()["moves"], 2);
}

TEST_F(UndoTest, ZAndBackspaceTapUndo) {
    for (const Key key : {Key::Z, Key::Backspace}) {
        SCOPED_TRACE(int(key));
        Start({NeverSolved()});
        ASSERT_TRUE(game->Swipe(HeadlessGame::SwipeDirection::Right));
        ASSERT_TRUE(game->Swipe(HeadlessGame::SwipeDirection::Up));
        game->PressKey(key);
        ASSERT_TRUE(StepUntilPlay());
        EXPECT_EQ(Hole(), (GridCoord{0, 1}));
        EXPECT_EQ(State()["moves"], 1);
    }
}

TEST_F(UndoTest, AnUndoInTheMiddleOfABumpLetsTheBumpGo) {
    // The hole against the left edge: a swipe right finds nothing behind it and bumps the edge.
    Start({TextLevel({". R .", "E . .", ". R ."}, {1, 0}, {1, 2})});
    ASSERT_TRUE(game->Swipe(HeadlessGame::SwipeDirection::Left));  // (1, 1) moves to (0, 1)
    ASSERT_EQ(Hole(), (GridCoord{1, 1}));
    ASSERT_TRUE(game->Swipe(HeadlessGame::SwipeDirection::Left));  // (2, 1) moves to (1, 1)
    ASSERT_EQ(Hole(), (GridCoord{2, 1}));
    DragBy({-120.0f, 0.0f});  // nothing right of the hole: the edge bumps
    ASSERT_EQ(Board().refusals, 1);
    // The tile beside the hole leans off its cell.
    ASSERT_NE(Cell({2, 0}).Position().x, 2.0f);
    ASSERT_TRUE(game->TapButton("undoButton"));
    ASSERT_TRUE(StepUntilPlay());
    game->Step();
    EXPECT_EQ(Hole(), (GridCoord{1, 1}));
    for (int32_t x = 0; x < 3; ++x)
        for (int32_t z = 0; z < 3; ++z) {
            const Vec3 at = Cell({x, z}).Position();
            EXPECT_FLOAT_EQ(at.x, float(x)) << x << ", " << z;
            EXPECT_FLOAT_EQ(at.z, float(z)) << x << ", " << z;
        }
}

// ---- the level in progress ----

std::optional<Json> SavedRecord(const std::filesystem::path& file) {
    if (!std::filesystem::exists(file)) return std::nullopt;
    const SaveFileData data = DecodeSaveFile(ReadWholeFile(file, kMaxSaveFileBytes));
    for (const SaveObjectContainer& container : data.saveObjects)
        if (container.hash == StringToHash(LevelProgress::kSaveKey)) return Json::parse(container.json);
    return std::nullopt;
}

class ResumeTest : public UndoTest {
protected:
    LogCapture quiet;
    Kelvane::Testing::TempFolder folder;
    std::filesystem::path File() const { return folder.Path() / SaveStore::kFileName; }

    // A run of the game on the folder; the last one goes first, never quitting: as a kill, it
    // leaves only what it wrote as it played.
    HeadlessGame& Run(std::vector<Level> levels) {
        GameSceneOptions options;
        options.saves.folder = folder.Path();
        return Start(std::move(levels), options);
    }
};

TEST_F(ResumeTest, ABoardLeftMidLevelComesBackAsMovedAndUndoesToTheLevelsStart) {
    Run({NeverSolved(), NeverSolved()});
    const std::vector<Json> boards = PlayAll();
    const std::optional<Json> record = SavedRecord(File());
    ASSERT_TRUE(record);
    EXPECT_EQ((*record)["levelIndex"], 0);
    EXPECT_EQ((*record)["swipes"], "right up left");

    Run({NeverSolved(), NeverSolved()});
    EXPECT_EQ(Phase(), "menu");
    EXPECT_EQ(State()["board"], boards[3]);
    EXPECT_EQ(State()["moves"], 3);
    // Every tile stands on the cell it shows, none on its way.
    for (int32_t x = 0; x < 3; ++x)
        for (int32_t z = 0; z < 3; ++z) EXPECT_EQ(Cell({x, z}).IndexPosition(), (GridCoord{x, z}));
    // The first touch leaves the menu; then back to the start, slide by slide.
    game->Tap(kCentre);
    game->Step();
    EXPECT_EQ(MovesLabel(), "Moves 3");
    for (int undone = 1; undone <= 3; ++undone) {
        SCOPED_TRACE(undone);
        ASSERT_TRUE(game->TapButton("undoButton"));
        ASSERT_TRUE(StepUntilPlay());
        EXPECT_EQ(State()["board"], boards[size_t(3 - undone)]);
    }
    EXPECT_EQ(Hole(), kLoadedHole);
    game->Step();
    EXPECT_EQ((*SavedRecord(File()))["swipes"], "");

    // A third run starts the level as loaded.
    Run({NeverSolved(), NeverSolved()});
    EXPECT_EQ(State()["board"], boards[0]);
    EXPECT_EQ(State()["moves"], 0);
}

// Each rail tile's piece and turn, and each mine's turn, as lines: "(x, z) type yaw", "mine (x, z) yaw".
std::vector<std::string> Shapes(Engine& engine, LevelController& board) {
    std::vector<std::string> lines;
    for (int32_t x = 0; x < board.playgroud->LengthX(); ++x)
        for (int32_t z = 0; z < board.playgroud->LengthZ(); ++z) {
            const CellBehaviour& cell = *(*board.playgroud)(x, z);
            if (cell.Type() != CellType::Rails || !cell.railsBehaviourRef) continue;
            const RailsBehaviour& rails = *cell.railsBehaviourRef;
            lines.push_back("(" + std::to_string(x) + ", " + std::to_string(z) + ") " +
                            std::to_string(int(rails.CurrentRailsType())) + " " +
                            std::to_string(Yaw(rails.GetTransform())));
        }
    const TunnelEnds& tunnel = TunnelEnds::Of(engine);
    for (const MineBehaviour* mine : {tunnel.mineOneRef, tunnel.mineTwoRef})
        if (mine)
            lines.push_back("mine (" + std::to_string(mine->IndexPosition().x) + ", " +
                            std::to_string(mine->IndexPosition().z) + ") " + std::to_string(Yaw(mine->GetTransform())));
    std::sort(lines.begin(), lines.end());
    return lines;
}

TEST_F(ResumeTest, AResumedBoardShowsTheRailsAndMinesAsThePlayedOneDid) {
    using Swipe = HeadlessGame::SwipeDirection;
    const struct Case {
        const char* name;
        Level level;
        std::vector<Swipe> swipes;
    } cases[] = {
        {"rail tiles moved", NeverSolved(), {Swipe::Right, Swipe::Up, Swipe::Left}},
        // The right rail tile goes down beside the lower mine, which turns from its left rail to it.
        {"mines beside moved rails",
         TextLevel({"R . . R", "X R E .", "R . R X", "R . . ."}, {0, 0}, {3, 3}),
         {Swipe::Left, Swipe::Down}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directories(folder.Path());
        Run({c.level});
        for (const Swipe swipe : c.swipes) ASSERT_TRUE(game->Swipe(swipe));
        game->Step();
        const Json played = State()["board"];
        const std::vector<std::string> shapes = Shapes(GetEngine(), Board());
        Run({c.level});
        EXPECT_EQ(State()["board"], played);
        EXPECT_EQ(Shapes(GetEngine(), Board()), shapes);
    }
}

TEST_F(ResumeTest, ReloadSkipAndSolvingStartTheNextRunWithoutTheSlides) {
    const struct Case {
        const char* name;
        void (*leave)(HeadlessGame&);
        int32_t levelIndex;  // where the next run starts
    } cases[] = {
        {"reload", [](HeadlessGame& g) { ASSERT_TRUE(g.TapButton("reloadButton")); }, 0},
        {"another level loaded",
         [](HeadlessGame& g) {
             GameController::SetCurrentLevelDev(g.GetEngine(), 1);
             GameController::LoadLevelDev(g.GetEngine());
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directories(folder.Path());
        Run({NeverSolved(), NeverSolved()});
        const Json loaded = State()["board"];
        ASSERT_TRUE(game->Swipe(HeadlessGame::SwipeDirection::Right));
        game->Step();
        ASSERT_EQ((*SavedRecord(File()))["swipes"], "right");
        c.leave(*game);
        game->Step(2);
        EXPECT_EQ((*SavedRecord(File()))["swipes"], "");
        Run({NeverSolved(), NeverSolved()});
        EXPECT_EQ(State()["levelIndex"], c.levelIndex);
        EXPECT_EQ(State()["board"], loaded);
        EXPECT_EQ(State()["moves"], 0);
    }
}

TEST_F(ResumeTest, ASolvedLevelWritesTheNextLevelAndNoSlidesInTheSameFrame) {
    // The first swipe right is no solution; after it, up and right: the rail left of the hole
    // completes the column.
    const Level solvable = TextLevel({". R .", "R E .", ". R ."}, {1, 0}, {1, 2});
    Run({solvable, NeverSolved()});
    ASSERT_TRUE(game->Swipe(HeadlessGame::SwipeDirection::Up));  // (1, 0) up: not solved
    ASSERT_EQ(Phase(), "play");
    game->Step();
    ASSERT_EQ((*SavedRecord(File()))["swipes"], "up");
    ASSERT_TRUE(game->TapButton("undoButton"));
    ASSERT_TRUE(StepUntilPlay());
    DragBy({120.0f, 0.0f});  // (0, 1) slides right and fills the column
    for (int i = 0; i < 120 && Phase() != "completing"; ++i) game->Step();
    ASSERT_EQ(Phase(), "completing");
    game->Step();
    // A kill from here on finds the next level, and no slides for it.
    const std::optional<Json> record = SavedRecord(File());
    ASSERT_TRUE(record);
    EXPECT_EQ((*record)["swipes"], "");
    EXPECT_EQ(Board().MovesMade(), 1);  // the solved board itself is still on screen
}

TEST_F(ResumeTest, ARecordThatDoesNotReplayIsRepairedAndTheLevelStartsAsLoaded) {
    const struct Case {
        const char* name;
        const char* swipes;
        const char* logged;
    } cases[] = {
        {"a word that is no swipe", "right sideways", R"("right sideways" is not a list of swipes)"},
        {"a slide the board cannot make", "right right", "a swipe cannot slide"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directories(folder.Path());
        Run({NeverSolved()});
        const Json loaded = State()["board"];
        game.reset();
        SaveFileData data;
        data.buildId = "an earlier build";
        data.saveObjects = {{StringToHash(LevelProgress::kSaveKey),
                             std::string(R"({"levelIndex":0,"swipes":")") + c.swipes + R"("})", true}};
        WriteSaveFile(File(), data);
        Run({NeverSolved()});
        EXPECT_EQ(State()["board"], loaded);
        EXPECT_EQ(State()["moves"], 0);
        bool logged = false;
        for (const std::string& line : game->Errors()) logged = logged || line.find(c.logged) != std::string::npos;
        EXPECT_TRUE(logged);
        EXPECT_TRUE(std::filesystem::exists(folder.Path() / "save.corrupt-1"));
        // Play goes on from the level's start.
        ASSERT_TRUE(game->Swipe(HeadlessGame::SwipeDirection::Right));
        EXPECT_EQ(Hole(), (GridCoord{0, 1}));
    }
}

}  // namespace
}  // namespace Kelvane::Dunmoor
