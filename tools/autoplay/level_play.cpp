/*
 * Plays one level in the headless game while a second board follows it by the solver's rules.
 * PlayLevel first makes sure the game waits in its menu with the very board it was given, then
 * makes each swipe on both sides and compares them after every swipe but the last. The first
 * difference ends the run with a message that names the level index. SolveLevel finds the swipes
 * to pass in.
 */
#include "tools/autoplay/level_play.h"

#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "board/cell_behaviour.h"
#include "board/game_controller.h"
#include "board/level_controller.h"
#include "board/playing_field.h"
#include "level/levels_database.h"
#include "platform/engine/engine.h"
#include "scene/game_state.h"
#include "tools/solver/board_names.h"

namespace Kelvane::Tools {
namespace {

using Dunmoor::HeadlessGame;
using Columns = std::vector<Dunmoor::Level::IntArray>;

// PlayLevel turns a solver direction into a driver direction by a cast through int32_t, so the two
// enums must agree number by number; a reordered one stops the build here instead of swiping the
// wrong way.
static_assert(int32_t(SwipeDirection::Left) == int32_t(HeadlessGame::SwipeDirection::Left) &&
                  int32_t(SwipeDirection::Right) == int32_t(HeadlessGame::SwipeDirection::Right) &&
                  int32_t(SwipeDirection::Up) == int32_t(HeadlessGame::SwipeDirection::Up) &&
                  int32_t(SwipeDirection::Down) == int32_t(HeadlessGame::SwipeDirection::Down),
              "the solver's swipes and the driver's name the same four drags");

// The name the main menu gives its tap-to-play surface (scene/game_pages.cpp).
constexpr std::string_view kTapToPlay = "tapToPlay";

// The cell types of the board the game holds, column by column as the level files keep them
// (-1 for a cell the field lacks); empty while no board is built. Read from the field itself:
// the state's JSON would resolve the whole interface at every swipe.
Columns LoadedColumns(Engine& engine) {
    const Dunmoor::LevelController* board = Dunmoor::LevelController::Find(engine);
    if (!board || !board->playgroud) return {};
    const Dunmoor::PlayingField& field = *board->playgroud;
    Columns columns(size_t(field.LengthX()));
    for (int32_t x = 0; x < field.LengthX(); ++x)
        for (int32_t z = 0; z < field.LengthZ(); ++z) {
            const Dunmoor::CellBehaviour* cell = field(x, z);
            // A lacking cell still takes its place as -1, so the entries after it keep their z and
            // columns compare position by position.
            columns[size_t(x)].ints.push_back(cell ? int32_t(cell->Type()) : -1);
        }
    return columns;
}

// The same board by the rules: the controller's model, which the cells show. Empty while none.
Columns ModelColumns(Engine& engine) {
    const Dunmoor::LevelController* board = Dunmoor::LevelController::Find(engine);
    if (!board || !board->model) return {};
    return board->model->Columns();
}

// Columns become nested lists: two columns of two cells read as [[1, 2], [3, -1]], and no columns,
// the case of no board, gives [].
std::string ColumnsText(const Columns& columns) {
    std::string text = "[";
    for (size_t x = 0; x < columns.size(); ++x) {
        text += x ? ", [" : "[";
        for (size_t z = 0; z < columns[x].ints.size(); ++z)
            text += (z ? ", " : "") + std::to_string(columns[x].ints[z]);
        text += "]";
    }
    return text + "]";
}

std::string SwipeText(size_t k, size_t count, SwipeDirection direction) {
    return "swipe " + std::to_string(k + 1) + " of " + std::to_string(count) + " (" + std::string(NameOf(direction)) +
           ")";
}

std::string BoardDifference(const Columns& game, const Columns& expected) {
    return "the game's board is " + ColumnsText(game) + ", the level's " + ColumnsText(expected);
}

int32_t LevelIndex(Engine& engine) { return Dunmoor::GameController::CurrentLevelIndex(engine); }

// The menu phase alone proves nothing, since a level also waits in it before its first touch; the
// index must have passed `indexBefore` too.
bool NextLevelLoaded(Engine& engine, int32_t indexBefore) {
    return Dunmoor::GamePhase(engine) == "menu" && LevelIndex(engine) > indexBefore;
}

// The first touch of a board that is solved as loaded: a tap, then frames until the next
// level is built or the limit passes.
bool TapAndAwaitNextLevel(HeadlessGame& game, int32_t indexBefore, float limitSeconds) {
    if (!game.TapButton(kTapToPlay)) return false;
    const double start = game.GetEngine().GetClock().TimePrecise();
    while (!NextLevelLoaded(game.GetEngine(), indexBefore)) {
        if (game.GetEngine().GetClock().TimePrecise() - start > double(limitSeconds)) return false;
        game.Step();
    }
    return true;
}

}  // namespace

LevelOutcome PlayLevel(HeadlessGame& game, const Dunmoor::Level& level, std::span<const SwipeDirection> moves,
                       float settleSeconds) {
    Engine& engine = game.GetEngine();
    LevelOutcome outcome;
    LevelPlayed& played = outcome.played;
    // Puts the message on the outcome as filled so far, so the caller still gets the index, the
    // moves and whatever else was set before the check failed.
    const auto fail = [&](std::string message) {
        outcome.failure = "level index " + std::to_string(played.levelIndex) + ": " + std::move(message);
        return outcome;
    };
    const Dunmoor::GameController* flow = Dunmoor::GameController::Find(engine);
    if (!flow || !flow->levelIndexSave) return fail("the game has not started");
    played.levelIndex = LevelIndex(engine);
    if (Dunmoor::GamePhase(engine) != "menu")
        return fail("the game is in phase \"" + std::string(Dunmoor::GamePhase(engine)) +
                    "\", not waiting for the first touch of a board");

    std::optional<BoardModel> board;
    try {
        board.emplace(level);
    } catch (const std::invalid_argument& e) {
        return fail(std::string("the level cannot be played: ") + e.what());
    }
    // Both comparisons run before the first touch, so a wrong `level` is reported as such and not
    // as a bad swipe.
    if (const Columns loaded = LoadedColumns(engine); loaded != board->Columns())
        return fail("the board the game loaded is not the level's: " + BoardDifference(loaded, board->Columns()));
    if (const Columns model = ModelColumns(engine); model != board->Columns())
        return fail("the game's board model is not the level's: " + BoardDifference(model, board->Columns()));

    played.reward = Dunmoor::LevelController::RewardPerLevel(engine);
    played.coinsBefore = Dunmoor::GameController::Coins(engine);
    const Clock& clock = game.GetEngine().GetClock();
    const double startTime = clock.TimePrecise();
    const uint64_t startFrames = game.Frames();
    // Runs once, after the last swipe or the tap; a failure before that leaves the time, the
    // frames and the final coins at zero.
    const auto measure = [&] {
        played.gameSeconds = clock.TimePrecise() - startTime;
        played.frames = game.Frames() - startFrames;
        played.coins = Dunmoor::GameController::Coins(engine);
    };

    // With no moves the loop below does not run, so this tap alone must carry the game to the next
    // level before the closing checks.
    if (moves.empty() && !TapAndAwaitNextLevel(game, played.levelIndex, settleSeconds))
        return fail("the board is solved as loaded, yet a tap on it did not end the level within " +
                    std::to_string(int(settleSeconds)) + " s (phase \"" + std::string(Dunmoor::GamePhase(engine)) +
                    "\")");
    for (size_t k = 0; k < moves.size(); ++k) {
        const SwipeDirection direction = moves[k];
        const bool last = k + 1 == moves.size();
        if (!board->CanSlide(direction))
            return fail(SwipeText(k, moves.size(), direction) + " moves no tile of the level");
        // The model slides first and the game then has to match it. The swipe counts from here, so
        // one that does not play out is included in `moves`.
        board->Slide(direction);
        played.moves = int32_t(k + 1);
        if (!game.Swipe(HeadlessGame::SwipeDirection(int32_t(direction)), settleSeconds))
            return fail(SwipeText(k, moves.size(), direction) + " did not play out within " +
                        std::to_string(int(settleSeconds)) + " s of game time (phase \"" +
                        std::string(Dunmoor::GamePhase(engine)) + "\")");
        // After the last swipe the game should hold the next level's board, so comparing it with
        // this one would mean nothing; the checks after the loop take over.
        if (last) break;
        // Tested ahead of the phase, because a level that ended early is back in the menu phase
        // and would otherwise get the vaguer message below.
        if (NextLevelLoaded(engine, played.levelIndex))
            return fail("the level ended at " + SwipeText(k, moves.size(), direction) + ", before the last swipe");
        if (Dunmoor::GamePhase(engine) != "play")
            return fail("after " + SwipeText(k, moves.size(), direction) + " the phase is \"" +
                        std::string(Dunmoor::GamePhase(engine)) + "\", not \"play\"");
        if (const Columns loaded = LoadedColumns(engine); loaded != board->Columns())
            return fail(SwipeText(k, moves.size(), direction) +
                        " was not taken as the level's board takes it: " + BoardDifference(loaded, board->Columns()));
        if (const Columns model = ModelColumns(engine); model != board->Columns())
            return fail(SwipeText(k, moves.size(), direction) + " left the game's board model apart from its cells: " +
                        BoardDifference(model, board->Columns()));
    }
    // Measured ahead of the closing checks, so that their failures carry the figures and the coin
    // check has its final balance.
    measure();

    // No frames are stepped here: the last swipe must itself have lasted until the next level was
    // loaded.
    if (!NextLevelLoaded(engine, played.levelIndex))
        return fail("the level did not end after its last swipe (phase \"" + std::string(Dunmoor::GamePhase(engine)) +
                    "\", level index " + std::to_string(LevelIndex(engine)) + ")");
    // NextLevelLoaded accepts any higher index, while this asks for exactly one more. From 4, a
    // jump to 6 passes the check above and fails here.
    if (LevelIndex(engine) != played.levelIndex + 1)
        return fail("the level index went to " + std::to_string(LevelIndex(engine)) + ", not " +
                    std::to_string(played.levelIndex + 1));
    // With 100 coins before and a reward of 25, only 125 passes.
    if (played.coins != played.coinsBefore + played.reward)
        return fail("the coins went from " + std::to_string(played.coinsBefore) + " to " +
                    std::to_string(played.coins) + ", not by the reward of " + std::to_string(played.reward));
    return outcome;
}

// Turns the solver's three outcomes, and a level the board refuses, into moves or a reason. A
// level solved as loaded gives no moves and no failure, so callers must look at `failure`, not at
// whether `moves` is empty; PlayLevel answers that empty list with a tap.
LevelSolution SolveLevel(const Dunmoor::Level& level) {
    LevelSolution solution;
    try {
        const Solution found = Solve(BoardModel(level));
        switch (found.outcome) {
            case Solution::Outcome::Solved: solution.moves = found.moves; break;
            case Solution::Outcome::Unsolvable: solution.failure = "no slides solve the level"; break;
            case Solution::Outcome::LimitReached:
                solution.failure = "no solution within " + std::to_string(found.statesExplored) + " boards";
                break;
        }
    } catch (const std::invalid_argument& e) {
        solution.failure = std::string("the level cannot be solved: ") + e.what();
    }
    return solution;
}

}  // namespace Kelvane::Tools
