// What the board controller lays around the board at every load: four ground strips sized to
// the board, a lead-in track from far below to the cell under the start, a lead-out track from
// the cell above the finish upwards, and random scenery beside the board and the tracks. Both
// tracks turn sideways at random, one column at a time and never back towards the board, so the
// same level looks different at every load. A track never leaves the ground the scenery stands
// on (columns -3 to w + 2): a side step drawn towards its edge there turns inward instead, with
// the same draws, so that a seed lays everything else as before.
#include <algorithm>

#include "actors/environment_skin_behavior.h"
#include "actors/rails_behaviour.h"
#include "board/level_controller.h"
#include "board/pools_handler.h"
#include "level/level.h"
#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"

namespace Kelvane::Dunmoor {

namespace {

constexpr float kGroundHeight = -0.501f;  // just under the tiles
constexpr float kSideStripWidth = 3.0f;
constexpr float kSideStepChance = 0.3f;
constexpr float kSceneryChance = 0.6f;
// Scenery stands up to three columns beside the board on either side.
constexpr int32_t kSceneryMargin = 3;

void PlaceStrip(Transform* strip, Vec3 scale, Vec3 position) {
    if (!strip) return;
    strip->SetLocalScale(scale);
    strip->SetPosition(position);
}

// The side a track steps to: the drawn one, unless that leaves the ground of a board `width` wide.
bool StepsToRight(bool drawnToRight, int32_t column, int32_t width) {
    if (drawnToRight && column + 1 > width - 1 + kSceneryMargin) return false;
    if (!drawnToRight && column - 1 < -kSceneryMargin) return true;
    return drawnToRight;
}

RailsBehaviour& TrackPiece(PoolsHandler& pools, GridCoord cell, Rails shape, float rotation) {
    RailsBehaviour& piece = pools.GetRails();
    piece.GetTransform().SetPosition(cell.ToWorld());
    piece.Init(shape, Vec3(0.0f, rotation, 0.0f), nullptr);
    return piece;
}

}  // namespace

void LevelController::SpawnEnvironment() {
    playerStartPath.clear();
    playerFinalPath.clear();
    const int32_t width = level->size.x;
    const int32_t height = level->size.z;
    const int32_t longerSide = std::max(width, height);
    const int32_t leadInRows = std::max(longerSide, 4);
    const int32_t leadOutRows = longerSide + 3;

    LayGroundStrips(width, height, leadInRows, leadOutRows);
    LayLeadInTrack(leadInRows);
    LayLeadOutTrack(leadOutRows);
    FillBoardSides();
}

void LevelController::LayGroundStrips(int32_t width, int32_t height, int32_t leadInRows, int32_t leadOutRows) {
    const float w = float(width);
    const float h = float(height);
    const float top = float(leadOutRows);
    const float bottom = float(leadInRows);
    const float sideDepth = top + bottom + h;
    PlaceStrip(topGroundTransform, Vec3(w, 1.0f, top), Vec3(w * 0.5f - 0.5f, kGroundHeight, (h - 0.5f) + top * 0.5f));
    PlaceStrip(bottomGroundTransform, Vec3(w, 1.0f, bottom),
               Vec3(w * 0.5f - 0.5f, kGroundHeight, -0.5f - bottom * 0.5f));
    PlaceStrip(rightGroundTransform, Vec3(kSideStripWidth, 1.0f, sideDepth),
               Vec3((w - 0.5f) + kSideStripWidth * 0.5f, kGroundHeight, h * 0.5f + 1.0f));
    PlaceStrip(leftGroundTransform, Vec3(kSideStripWidth, 1.0f, sideDepth),
               Vec3(-0.5f - kSideStripWidth * 0.5f, kGroundHeight, h * 0.5f + 1.0f));
}

// Built downwards from the board: a sideways step's first piece joins up with the side it steps
// to, the second the opposite side with down. The piece right under the start never turns.
void LevelController::LayLeadInTrack(int32_t rows) {
    Random& random = GetEngine().GetRandom();
    PoolsHandler& pools = PoolsHandler::Of(GetEngine());
    GridCoord p = level->start + GridCoord::Down();
    for (int32_t i = 0; i < rows; ++i) {
        RailsBehaviour& piece = TrackPiece(pools, p, Rails::Straight, 0.0f);
        playerStartPath.push_back(p.ToWorld());
        const int32_t railColumn = p.x;
        const float draw = random.Value();
        if (i > 0 && draw < kSideStepChance) {
            const bool toRight = StepsToRight(random.Range(0, 2) == 1, p.x, level->size.x);
            piece.Init(Rails::Turn, Vec3(0.0f, toRight ? 0.0f : 270.0f, 0.0f));
            const GridCoord side = toRight ? GridCoord::Right() : GridCoord::Left();
            TrackPiece(pools, p + side, Rails::Turn, toRight ? 180.0f : 90.0f);
            playerStartPath.push_back((p + side).ToWorld());
            p.x += side.x;
        }
        FillRowWithScenery(p.z, railColumn, p.x);
        p = p + GridCoord::Down();
    }
    std::reverse(playerStartPath.begin(), playerStartPath.end());
}

// Built upwards from the board: a sideways step's first piece joins down with the side, the
// second the opposite side with up. The piece right above the finish may already turn.
void LevelController::LayLeadOutTrack(int32_t rows) {
    if (rows < 1) return;
    Random& random = GetEngine().GetRandom();
    PoolsHandler& pools = PoolsHandler::Of(GetEngine());
    GridCoord p = level->finish + GridCoord::Up();
    for (int32_t i = 0; i < rows; ++i) {
        RailsBehaviour& piece = TrackPiece(pools, p, Rails::Straight, 0.0f);
        playerFinalPath.push_back(p.ToWorld());
        const int32_t railColumn = p.x;
        if (random.Value() < kSideStepChance) {
            const bool toRight = StepsToRight(random.Range(0, 2) == 1, p.x, level->size.x);
            piece.Init(Rails::Turn, Vec3(0.0f, toRight ? 90.0f : 180.0f, 0.0f));
            const GridCoord side = toRight ? GridCoord::Right() : GridCoord::Left();
            TrackPiece(pools, p + side, Rails::Turn, toRight ? 270.0f : 0.0f);
            playerFinalPath.push_back((p + side).ToWorld());
            p.x += side.x;
        }
        FillRowWithScenery(p.z, railColumn, p.x);
        p = p + GridCoord::Up();
    }
}

void LevelController::FillBoardSides() {
    Random& random = GetEngine().GetRandom();
    const int32_t width = level->size.x;
    for (int32_t column = -kSceneryMargin; column < width + kSceneryMargin; ++column)
        for (int32_t row = 0; row < level->size.z; ++row)
            if ((column < 0 || column >= width) && random.Value() < kSceneryChance) PlaceScenery(column, row);
}

// The rail columns are left out without a draw.
void LevelController::FillRowWithScenery(int32_t row, int32_t railColumnA, int32_t railColumnB) {
    Random& random = GetEngine().GetRandom();
    for (int32_t column = -kSceneryMargin; column < level->size.x + kSceneryMargin; ++column) {
        if (column == railColumnA || column == railColumnB) continue;
        if (random.Value() < kSceneryChance) PlaceScenery(column, row);
    }
}

void LevelController::PlaceScenery(int32_t column, int32_t row) {
    // A skin without scenery templates has nothing to give, and must not be asked.
    EnvironmentSkinBehavior* skin = LiveSkin();
    if (!skin || !skin->HasPieces()) return;
    SceneObject* piece = skin->GetEnvironmentObject();
    if (!piece) return;
    piece->GetTransform().SetPosition(Vec3(float(column), 0.0f, float(row)));
    piece->SetParent(nullptr, true);
    const int32_t quarterTurns = GetEngine().GetRandom().Range(0, 4);
    piece->GetTransform().SetLocalEulerAngles(Vec3(0.0f, float(quarterTurns * 90), 0.0f));
}

}  // namespace Kelvane::Dunmoor
