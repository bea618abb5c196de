// The board controller's play: each frame it turns the swipe detector's flag into a move of the
// tile on the far side of the hole, slides it, reshapes the rails around it, and when the slide
// ends turns the mines towards their rails and tests the board.
#include "actors/mine_behaviour.h"
#include "actors/sound_roles.h"
#include "actors/tunnel_ends.h"
#include "board/cell_behaviour.h"
#include "board/game_controller.h"
#include "board/level_controller.h"
#include "board/level_progress.h"
#include "board/playing_field.h"
#include "board/swipe.h"
#include "level/level.h"
#include "platform/engine/engine.h"
#include "platform/framework/audio/audio_service.h"

namespace Kelvane::Dunmoor {

namespace {

// Positions are the same spot within 0.00001 world units.
constexpr float kSamePositionSquared = 9.9999994e-11f;

bool SamePosition(Vec3 a, Vec3 b) {
    const Vec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z < kSamePositionSquared;
}

}  // namespace

void LevelController::Update() {
    // A swipe made while input is off is dropped, not kept for later.
    if (!isTouchActive || !swipeControls) return;
    if (swipeControls->SwipeRight()) OnSwipe(GridCoord::Right());
    else if (swipeControls->SwipeLeft()) OnSwipe(GridCoord::Left());
    else if (swipeControls->SwipeTop()) OnSwipe(GridCoord::Up());
    else if (swipeControls->SwipeBottom()) OnSwipe(GridCoord::Down());
}

void LevelController::OnSwipe(GridCoord direction) {
    // The first swipe of a level also leaves the main menu; a board solved as loaded starts
    // its completion there and switches input off. That swipe moves a tile if it can, but a
    // refusal is only answered in play: the menu leaving is answer enough.
    const bool leavesMenu = isStart;
    if (isStart) GameController::OnTapPerformed(GetEngine());
    if (!isTouchActive) return;
    if (IsMoveAlowed(direction)) {
        isTouchActive = false;
        Move(direction);
    } else if (!leavesMenu && !IsCompleting()) {
        RefuseSwipe(direction);
    }
}

void LevelController::RefuseSwipe(GridCoord direction) {
    Engine& engine = GetEngine();
    const GridCoord hole = CellBehaviour::EmptyCellPosition(engine);
    const GridCoord behind = hole - direction;
    PlayingField& field = *playgroud;
    const bool atEdge = !IsOnBoard(behind);
    if (!atEdge) {
        // Fixed ground, a gold bar or a mine: the tile itself leans into the hole and back.
        field[behind]->Bump(direction, kBlockedTileLean);
    } else {
        // Nothing behind the hole: the tiles along that edge of the board flex towards the swipe,
        // most beside the hole.
        const GridCoord along{direction.z, direction.x};
        for (int32_t step = 1;; ++step) {
            bool any = false;
            const GridCoord offset{along.x * step, along.z * step};
            for (const GridCoord cell : {hole + offset, hole - offset}) {
                if (!IsOnBoard(cell)) continue;
                any = true;
                field[cell]->Bump(direction, kEdgeTileLean / float(step));
            }
            if (!any) break;
        }
    }
    ++refusals;
    lastRefusal = Refusal{hole, direction, atEdge};

    AudioService& audio = AudioService::Of(engine);
    audio.PlaySound(GameSounds::Of(engine).settings.Sound(SoundRole::Refusal), 0.5f, 1.0f);
    if (audio.IsVibrationEnabled()) audio.Vibrate(audio.ShortVibration());
}

void LevelController::StopBumps() {
    if (!playgroud) return;
    for (int32_t x = 0; x < playgroud->LengthX(); ++x)
        for (int32_t z = 0; z < playgroud->LengthZ(); ++z)
            if (CellBehaviour* cell = (*playgroud)(x, z)) cell->StopBump();
}

bool LevelController::IsMoveAlowed(GridCoord direction) {
    // The rules' model decides; the cells show what it allows.
    const std::optional<SwipeDirection> swipe = SwipeOf(direction);
    return swipe && model && model->CanSlide(*swipe);
}

bool LevelController::CanUndo() const {
    return isTouchActive && !isStart && !IsCompleting() && !history.empty() && model &&
           model->CanSlide(Opposite(history.back()));
}

bool LevelController::Undo(Engine& engine) {
    LevelController* self = Find(engine);
    if (!self || !self->CanUndo()) return false;
    self->isTouchActive = false;
    self->Move(StepOf(Opposite(self->history.back())), /*undo*/ true);
    return true;
}

bool LevelController::Resume(const std::vector<SwipeDirection>& slides) {
    if (!model || !playgroud) return false;
    // Tried on a copy first, so that a slide that cannot be made leaves the board as loaded.
    BoardModel trial = *model;
    for (SwipeDirection swipe : slides) {
        if (!trial.CanSlide(swipe)) return false;
        trial.Slide(swipe);
    }
    Engine& engine = GetEngine();
    PlayingField& field = *playgroud;
    for (SwipeDirection swipe : slides) {
        const GridCoord hole = CellBehaviour::EmptyCellPosition(engine);
        const GridCoord source = hole - StepOf(swipe);
        model->Slide(swipe);
        history.push_back(swipe);
        CellBehaviour* tile = field[source];
        field[source] = field[hole];
        field[hole] = tile;
        tile->GetTransform().SetPosition(hole.ToWorld());
        CellBehaviour::SetEmptyCellPosition(engine, source);
    }
    UpdatePathCellsGraphics();
    if (hasMines) UpdateMinesRotation(false);
    SaveProgress();
    return true;
}

void LevelController::SaveProgress() {
    Engine& engine = GetEngine();
    // A board played without the game flow (the board's own tests) has no progress to keep.
    const GameController* flow = GameController::Find(engine);
    if (!flow || !flow->levelIndexSave) return;
    // A level replayed from the map leaves the current level's board as the player left it.
    if (GameController::IsReplaying(engine)) return;
    LevelProgress::Write(engine, GameController::CurrentLevelIndex(engine), history);
}

void LevelController::Move(GridCoord direction, bool undo) {
    Engine& engine = GetEngine();
    const GridCoord d = direction;
    // A bump still under way gives way to the move: every tile starts from its cell.
    StopBumps();
    const GridCoord hole = CellBehaviour::EmptyCellPosition(engine);
    const GridCoord source = hole - d;
    PlayingField& field = *playgroud;

    // The logical board changes before anything moves on screen: the rules' model and the cells
    // that show it, which swap as the model slides.
    if (const auto swipe = SwipeOf(d)) {
        model->Slide(*swipe);
        if (undo) history.pop_back();
        else history.push_back(*swipe);
        SaveProgress();
    }
    CellBehaviour* tile = field[source];
    field[source] = field[hole];
    field[hole] = tile;
    tile->Move(d, [this] { OnCellMoved(); });
    CellBehaviour::SetEmptyCellPosition(engine, source);

    // Every cell whose neighbourhood changed: ahead of the tile, behind its old place, beside
    // its new and its old place, and the tile itself, which shows its new shape while it slides.
    const GridCoord side{d.z, d.x};
    for (const GridCoord cell : {hole + d, hole - d - d, hole + side, hole - side, source + side, source - side, hole})
        UpdateGraphicsForCell(cell);

    AudioService::Of(engine).PlaySound(GameSounds::Of(engine).settings.Sound(SoundRole::Swipe), 0.8f, 1.0f);
}

void LevelController::OnCellMoved() {
    isTouchActive = true;
    if (hasMines) UpdateMinesRotation(false);
    AudioService& audio = AudioService::Of(GetEngine());
    if (audio.IsVibrationEnabled()) audio.Vibrate(audio.ShortVibration());
    CheckForLevelComplete();
}

void LevelController::UpdateMinesRotation(bool forFinalPath) {
    const TunnelEnds& tunnel = TunnelEnds::Of(GetEngine());
    UpdateRotationForMine(tunnel.mineOneRef, forFinalPath);
    UpdateRotationForMine(tunnel.mineTwoRef, forFinalPath);
}

void LevelController::UpdateRotationForMine(MineBehaviour* mine, bool forFinalPath) {
    if (!mine) return;
    const GridCoord c = mine->IndexPosition();
    // At rotation 0 the mouth opens downwards; each rotation faces the neighbour it is tried for.
    if (UpdateRotationForNeigbour(*mine, c + GridCoord::Down(), Vec3(0.0f, 0.0f, 0.0f), forFinalPath)) return;
    if (UpdateRotationForNeigbour(*mine, c + GridCoord::Right(), Vec3(0.0f, 270.0f, 0.0f), forFinalPath)) return;
    if (UpdateRotationForNeigbour(*mine, c + GridCoord::Left(), Vec3(0.0f, 90.0f, 0.0f), forFinalPath)) return;
    UpdateRotationForNeigbour(*mine, c + GridCoord::Up(), Vec3(0.0f, 180.0f, 0.0f), forFinalPath);
}

bool LevelController::UpdateRotationForNeigbour(MineBehaviour& mine, GridCoord neighbourIndex, Vec3 rotation,
                                                bool forFinalPath) {
    if (!IsRailsCell(neighbourIndex)) return false;
    if (forFinalPath && !IsOnMovePath(neighbourIndex.ToWorld())) return false;
    mine.UpdateRotation(rotation);
    return true;
}

bool LevelController::IsOnMovePath(Vec3 position) const {
    for (const Vec3& point : playerMovePath)
        if (SamePosition(point, position)) return true;
    return false;
}

}  // namespace Kelvane::Dunmoor
