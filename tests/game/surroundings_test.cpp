// What the board controller lays around the board, played through the headless driver: the
// lead-in and lead-out tracks with their random turns, the scenery beside them, the ground
// strips and the camera's framing.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "actors/environment_skin_behavior.h"
#include "board/game_controller.h"
#include "board/pools_handler.h"
#include "game_support.h"
#include "platform/engine/camera.h"

namespace Kelvane::Dunmoor {
namespace {

using Testing::GameTest;
using Testing::TextLevel;
using Testing::Yaw;

// The ends a rail piece joins, as unit steps: at rotation 0 the straight piece joins up and
// down and the turn up and right; each quarter turn maps up to right.
std::set<std::pair<int, int>> Ends(const RailsBehaviour& piece) {
    std::vector<GridCoord> ends;
    if (piece.CurrentRailsType() == Rails::Straight) ends = {GridCoord::Up(), GridCoord::Down()};
    if (piece.CurrentRailsType() == Rails::Turn) ends = {GridCoord::Up(), GridCoord::Right()};
    std::set<std::pair<int, int>> turned;
    for (GridCoord end : ends) {
        for (int quarter = 0; quarter < Yaw(piece.GetTransform()) / 90; ++quarter) end = {end.z, -end.x};
        turned.insert({end.x, end.z});
    }
    return turned;
}

std::pair<int, int> Step(Vec3 from, Vec3 to) { return {int(to.x - from.x), int(to.z - from.z)}; }

class SurroundingsTest : public GameTest {
protected:
    // The active track pieces by cell.
    std::vector<const RailsBehaviour*> TrackPieces() {
        std::vector<const RailsBehaviour*> pieces;
        for (SceneObject* object : PoolsHandler::Of(GetEngine()).railsPool->Objects())
            if (object->ActiveSelf()) pieces.push_back(object->GetComponent<RailsBehaviour>());
        return pieces;
    }
    const RailsBehaviour* PieceAt(Vec3 cell) {
        for (const RailsBehaviour* piece : TrackPieces())
            if (piece->GetTransform().Position() == cell) return piece;
        return nullptr;
    }

    // Each piece of the track (listed from the board outwards) joins the one before it (the
    // board's cell for the first) and the one after it (onwards, away from the board, for the last).
    void ExpectConnected(std::vector<Vec3> track, Vec3 boardCell, Vec3 onwards, const char* name) {
        SCOPED_TRACE(name);
        track.insert(track.begin(), boardCell);
        track.push_back(track.back() + onwards);
        for (size_t i = 1; i + 1 < track.size(); ++i) {
            const RailsBehaviour* piece = PieceAt(track[i]);
            ASSERT_NE(piece, nullptr);
            const std::set<std::pair<int, int>> expected = {Step(track[i], track[i - 1]), Step(track[i], track[i + 1])};
            EXPECT_EQ(Ends(*piece), expected) << "piece " << i << " at " << track[i].x << ", " << track[i].z;
            // Every step goes one row further from the board or one column sideways.
            const auto [dx, dz] = Step(track[i - 1], track[i]);
            EXPECT_EQ(std::abs(dx) + std::abs(dz), 1);
            EXPECT_NE(dz, -int(onwards.z));
        }
    }
};

TEST_F(SurroundingsTest, TheTracksJoinTheBoardTurnAtRandomAndNoSceneryStandsOnThem) {
    const Level level = TextLevel({". R .", "E R .", ". . R"}, {2, 0}, {1, 2});
    Start({level}, 7);
    int turnedTracks = 0;
    for (int load = 0; load < 40; ++load) {
        SCOPED_TRACE(load);
        const std::vector<Vec3> leadIn = Board().playerStartPath;
        const std::vector<Vec3> leadOut = Board().playerFinalPath;
        ASSERT_EQ(leadIn.back(), Vec3(2, 0, -1));  // the far end first, the cell under the start last
        ASSERT_EQ(leadOut.front(), Vec3(1, 0, 3));
        const RailsBehaviour* underStart = PieceAt(leadIn.back());
        ASSERT_NE(underStart, nullptr);
        EXPECT_EQ(underStart->CurrentRailsType(), Rails::Straight);
        EXPECT_EQ(Yaw(underStart->GetTransform()), 0);

        ExpectConnected({leadIn.rbegin(), leadIn.rend()}, {2, 0, 0}, {0, 0, -1}, "lead-in");
        ExpectConnected(leadOut, {1, 0, 2}, {0, 0, 1}, "lead-out");
        EXPECT_EQ(TrackPieces().size(), leadIn.size() + leadOut.size());
        turnedTracks += int(leadIn.size() > 4) + int(leadOut.size() > 6);

        std::set<std::pair<int, int>> rails;
        for (const Vec3& cell : leadIn) rails.insert({int(cell.x), int(cell.z)});
        for (const Vec3& cell : leadOut) rails.insert({int(cell.x), int(cell.z)});
        for (SceneObject* piece : LevelController::EnvironmentSkin(GetEngine())->environmentPool->Objects()) {
            if (!piece->ActiveSelf()) continue;
            const Vec3 at = piece->GetTransform().Position();
            const std::pair<int, int> cell{int(at.x), int(at.z)};
            EXPECT_EQ(rails.count(cell), 0u) << "scenery on a rail at " << at.x << ", " << at.z;
            EXPECT_FALSE(at.x >= 0 && at.x < 3 && at.z >= 0 && at.z < 3) << "scenery on the board";
            EXPECT_TRUE(at.x >= -3 && at.x <= 5) << "scenery beyond the ground at " << at.x;
            EXPECT_EQ(Yaw(piece->GetTransform()) % 90, 0);
        }
        GameController::ReloadLevel(GetEngine());
        game->Step();
    }
    EXPECT_GT(turnedTracks, 10);
}

TEST_F(SurroundingsTest, TheTracksStayOnTheGroundBesideTheBoard) {
    // Six columns; the start and the finish at the edges, where a track drifts off soonest.
    const Level level = TextLevel({"R . . . . .", "R . . . . E", "R . . . . .", "R . . . . ."}, {0, 0}, {0, 3});
    for (const uint64_t seed : {3u, 11u}) {
        Start({level}, seed);
        for (int load = 0; load < 100; ++load) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", load " + std::to_string(load));
            for (const std::vector<Vec3>* track : {&Board().playerStartPath, &Board().playerFinalPath})
                for (const Vec3& cell : *track) ASSERT_TRUE(cell.x >= -3.0f && cell.x <= 8.0f) << "at " << cell.x;
            for (const RailsBehaviour* piece : TrackPieces()) {
                const float x = piece->GetTransform().Position().x;
                ASSERT_TRUE(x >= -3.0f && x <= 8.0f) << "a piece at " << x;
            }
            // A step turned inward at the edge still joins its neighbours.
            const std::vector<Vec3>& leadIn = Board().playerStartPath;
            ExpectConnected({leadIn.rbegin(), leadIn.rend()}, {0, 0, 0}, {0, 0, -1}, "lead-in");
            ExpectConnected(Board().playerFinalPath, {0, 0, 3}, {0, 0, 1}, "lead-out");
            GameController::ReloadLevel(GetEngine());
            game->Step();
        }
    }
}

// Five columns, seven rows: a rail column in the middle, the hole beside it.
Level FiveBySeven() {
    std::vector<std::string> rows(7, ". . R . .");
    rows[3] = "E . R . .";
    return TextLevel(rows, {2, 0}, {2, 6});
}

TEST_F(SurroundingsTest, TheGroundStripsAreSizedAndPlacedForTheBoard) {
    const struct {
        const char* name;
        int32_t levelIndex;
        Vec3 scale[4];  // top, bottom, right, left
        Vec3 position[4];
    } cases[] = {
        {"3 x 3: 4 rows below, 6 above",
         0,
         {{3, 1, 6}, {3, 1, 4}, {3, 1, 13}, {3, 1, 13}},
         {{1, -0.501f, 5.5f}, {1, -0.501f, -2.5f}, {4, -0.501f, 2.5f}, {-2, -0.501f, 2.5f}}},
        {"5 x 7: 7 rows below, 10 above",
         1,
         {{5, 1, 10}, {5, 1, 7}, {3, 1, 24}, {3, 1, 24}},
         {{2, -0.501f, 11.5f}, {2, -0.501f, -4}, {6, -0.501f, 4.5f}, {-2, -0.501f, 4.5f}}},
    };
    Start({Testing::SolvedLevel(), FiveBySeven()});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameController::SetCurrentLevelDev(GetEngine(), c.levelIndex);
        GameController::LoadLevelDev(GetEngine());
        game->Step();
        for (int strip = 0; strip < 4; ++strip) {
            SCOPED_TRACE(strip);
            const Transform& ground = *game->Scene().Objects().groundStrips[strip];
            EXPECT_EQ(ground.LocalScale(), c.scale[strip]);
            EXPECT_EQ(ground.Position(), c.position[strip]);
        }
    }
}

TEST_F(SurroundingsTest, TheCameraStandsAsHighForATallBoardAsForAWideOne) {
    const Level tall = TextLevel({". R . .", ". R . .", "E R . .", ". R . .", ". R . .", ". R . ."}, {1, 0}, {1, 5});
    const Level wide = TextLevel({". R . . . .", "E R . . . .", ". R . . . .", ". R . . . ."}, {1, 0}, {1, 3});
    Start({tall, wide});
    const Transform& camera = game->Scene().Objects().camera->GetTransform();
    const Vec3 overTall = camera.Position();
    EXPECT_FLOAT_EQ(overTall.x, 1.5f);
    GameController::SetCurrentLevelDev(GetEngine(), 1);
    GameController::LoadLevelDev(GetEngine());
    game->Seconds(3.0f);  // the glide to the next board
    const Vec3 overWide = camera.Position();
    EXPECT_FLOAT_EQ(overWide.x, 2.5f);
    EXPECT_NEAR(overWide.y, overTall.y, 1e-4f);
    EXPECT_NEAR(overWide.z, overTall.z - 1.0f, 1e-4f);  // looking at a centre one row lower
}

TEST_F(SurroundingsTest, TheNextBoardFitsTheScreenAsItIsAfterAResizeOrARotation) {
    const Level tall = TextLevel({". R . .", ". R . .", "E R . .", ". R . .", ". R . .", ". R . ."}, {1, 0}, {1, 5});
    const Level wide = TextLevel({". R . . . .", "E R . . . .", ". R . . . .", ". R . . . ."}, {1, 0}, {1, 3});
    const Vec2 screens[] = {{300.0f, 960.0f}, {360.0f, 640.0f}, {768.0f, 1024.0f}, {960.0f, 540.0f}, {600.0f, 600.0f}};
    for (const Vec2 screen : screens) {
        SCOPED_TRACE(std::to_string(int(screen.x)) + " x " + std::to_string(int(screen.y)));
        Start({tall, wide});  // framed on the 540 x 960 screen it started on
        game->Resize(screen);
        game->Step();
        for (const int32_t next : {1, 0}) {
            SCOPED_TRACE(next);
            GameController::SetCurrentLevelDev(GetEngine(), next);
            GameController::LoadLevelDev(GetEngine());
            game->Seconds(3.0f);  // the glide to the next board
            const GridCoord size = Board().level->size;
            const Camera& camera = *game->Scene().Objects().cameraComponent;
            for (const Vec3 corner : {Vec3(-0.5f, 0.0f, -0.5f), Vec3(size.x - 0.5f, 0.0f, -0.5f),
                                      Vec3(-0.5f, 0.0f, size.z - 0.5f), Vec3(size.x - 0.5f, 0.0f, size.z - 0.5f)}) {
                const Vec3 at = camera.WorldToScreenPoint(corner);
                EXPECT_TRUE(at.x >= 0.0f && at.x <= screen.x && at.y >= 0.0f && at.y <= screen.y && at.z > 0.0f)
                    << "corner " << corner.x << ", " << corner.z << " at " << at.x << ", " << at.y;
            }
        }
    }
}

}  // namespace
}  // namespace Kelvane::Dunmoor
