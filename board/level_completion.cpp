// The board controller's completion: after every finished move and at the first touch it asks
// the route search whether the board is solved; a solved board runs one timed sequence (final
// animation, fade-out, completion page, the cart's ride, the pieces hiding) that ends in the
// game flow's next level.
#include <utility>

#include "actors/colors_controller.h"
#include "actors/environment_skin_behavior.h"
#include "actors/gold_item_behaviour.h"
#include "actors/mine_behaviour.h"
#include "actors/player_controller.h"
#include "board/cell_behaviour.h"
#include "board/game_controller.h"
#include "board/game_pages_port.h"
#include "board/level_controller.h"
#include "board/pools_handler.h"
#include "level/level.h"
#include "pathfinder/path.h"
#include "pathfinder/path_finder.h"
#include "platform/engine/engine.h"
#include "platform/framework/audio/audio_service.h"
#include "platform/framework/tween/tween.h"

namespace Kelvane::Dunmoor {

void LevelController::CheckForLevelComplete() {
    if (!model) return;  // no level loaded yet
    PathFinder::Route completePath;
    if (!pathFinder->IsLevelCompleted(*level, *model, completePath)) return;
    LevelComplete(std::move(completePath));
}

void LevelController::LevelComplete(std::shared_ptr<Pathfinder::Path> completePath) {
    // One sequence at a time: each one ends by advancing the level index.
    if (IsCompleting()) return;
    isTouchActive = false;
    // The sequence moves and scales the tiles from their cells.
    StopBumps();
    completion = StartRoutine(LevelCompleteAnimation(std::move(completePath)));
    // The rule is learnt: its hint leaves with the solved board.
    if (GamePagesPort* pages = GamePagesPort::Find(GetEngine())) pages->HideAllTutorials();
    GameController::OnLevelSolved(GetEngine());
}

bool LevelController::IsCompleting() const { return IsRoutineRunning(completion); }

Routine LevelController::LevelCompleteAnimation(std::shared_ptr<Pathfinder::Path> completePath) {
    Engine& engine = GetEngine();
    (*playgroud)[CellBehaviour::EmptyCellPosition(engine)]->EnableRenderer();
    co_await WaitForSeconds{0.1f};

    OnFinalAnimation(engine).Invoke();
    hasMines = pathFinder->HasMines(*completePath);
    // The route's cell centres, start to finish: each mine turns towards the rail the route
    // uses, and the gold the route passes counts as picked.
    playerMovePath = completePath->ReversePathToPositions();
    if (hasMines) UpdateMinesRotation(true);
    co_await WaitForSeconds{0.3f};

    if (LiveSkin()) ColorsController::Of(engine).HideAnimation(0.3f);
    co_await WaitForSeconds{0.2f};

    if (GamePagesPort* pages = GamePagesPort::Find(engine)) {
        pages->HideGamePage();
        pages->ShowCompletePage();
    }
    if (AudioService::Of(engine).IsVibrationEnabled()) {
        if (!vibrationCallback) vibrationCallback = [this] { VibrateLong(); };
        TweenService::Of(engine).DelayedCall(0.3f, vibrationCallback);
    }

    const Vec3 finishCentre = level->finish.ToWorld();
    if (hasMines) {
        auto [beforeMine, afterMine] = pathFinder->PathWithMineToPositions(*completePath);
        afterMine.push_back(finishCentre);
        afterMine.insert(afterMine.end(), playerFinalPath.begin(), playerFinalPath.end());
        co_await PlayerController::Of(engine).MoveWithMinesRoutine(std::move(beforeMine), std::move(afterMine));
    } else {
        std::vector<Vec3> positions = completePath->ReversePathToPositions();
        positions.push_back(finishCentre);
        positions.insert(positions.end(), playerFinalPath.begin(), playerFinalPath.end());
        co_await PlayerController::Of(engine).MoveRoutine(std::move(positions));
    }

    OnDisableEnvironment(engine).Invoke();
    if (GamePagesPort* pages = GamePagesPort::Find(engine)) pages->HideCompletePage();
    co_await WaitForSeconds{1.0f};

    if (EnvironmentSkinBehavior* skin = LiveSkin()) skin->ReturnToPoolEveryting();
    PoolsHandler::Of(engine).ReturnRailsToPool();
    GameController::OnLevelComplete(engine);
}

void LevelController::VibrateLong() {
    // The switch was tested when the call was made.
    AudioService& audio = AudioService::Of(GetEngine());
    audio.Vibrate(audio.LongVibration());
}

void LevelController::HighlightNotPickedItems() {
    const int32_t columns = int32_t(level->itemsShuffled.size());
    const int32_t rows = columns > 0 ? int32_t(level->itemsShuffled[0].ints.size()) : 0;
    for (int32_t x = 0; x < columns; ++x) {
        for (int32_t z = 0; z < rows; ++z) {
            CellBehaviour* cell = (*playgroud)(x, z);
            if (cell->HasGoldBar() && !IsOnMovePath(cell->Position())) cell->HighlightGoldItem();
        }
    }
}

GridCoord LevelController::GetOtherMineIndex(GridCoord firstMineIndex) {
    Engine& engine = GetEngine();
    if (firstMineIndex == MineBehaviour::FirstMineIndex(engine)) return MineBehaviour::SecondMineIndex(engine);
    return MineBehaviour::FirstMineIndex(engine);
}

}  // namespace Kelvane::Dunmoor
