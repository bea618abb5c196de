#pragma once
// The game played through the headless driver, on small levels drawn as text. Rows are given top
// (highest z) first, one token per cell:
//   .  Movable   R  Rails   S  Static   E  Empty
//   G  Rails with a gold bar   X  Rails with a mine
// Each level goes through the level file reader, so it is a level the game could ship.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "actors/rails_behaviour.h"
#include "board/cell_behaviour.h"
#include "board/level_controller.h"
#include "board/playing_field.h"
#include "board/swipe.h"
#include "level/level_file.h"
#include "platform/engine/scene_object.h"
#include "platform/framework/audio/audio_service.h"
#include "platform/framework/audio/silent_audio_backend.h"
#include "scene/headless_game.h"

namespace Kelvane {
inline void PrintTo(const GridCoord& c, std::ostream* os) { *os << "(" << c.x << ", " << c.z << ")"; }
}  // namespace Kelvane

namespace Kelvane::Dunmoor::Testing {

// The level's columns, bottom row first, as the level files write them.
inline std::string Columns(const std::vector<std::string>& rowsTopFirst, bool extras) {
    std::vector<std::vector<std::string>> rows;
    for (const std::string& row : rowsTopFirst) {
        std::istringstream in(row);
        rows.emplace_back();
        for (std::string token; in >> token;) rows.back().push_back(token);
    }
    std::string json = "[";
    for (size_t x = 0; x < rows.front().size(); ++x) {
        json += x ? ", {\"ints\": [" : "{\"ints\": [";
        for (size_t z = 0; z < rows.size(); ++z) {
            const std::string& t = rows[rows.size() - 1 - z].at(x);
            const int type = t == "E" ? 0 : t == "." ? 1 : t == "S" ? 3 : 2;
            const int extra = t == "G" ? 1 : t == "X" ? 2 : 0;
            json += (z ? ", " : "") + std::to_string(extras ? extra : type);
        }
        json += "]}";
    }
    return json + "]";
}

// `solvedRowsTopFirst` defaults to the board the player receives.
inline Level TextLevel(const std::vector<std::string>& rowsTopFirst, GridCoord start, GridCoord finish,
                       std::vector<std::string> solvedRowsTopFirst = {}) {
    if (solvedRowsTopFirst.empty()) solvedRowsTopFirst = rowsTopFirst;
    const int width = int(std::count(rowsTopFirst.front().begin(), rowsTopFirst.front().end(), ' ') + 1);
    const std::string json =
        "{\"isLevelCorrect\": true, \"needUpdateShuffle\": false, \"size\": {\"x\": " + std::to_string(width) +
        ", \"z\": " + std::to_string(rowsTopFirst.size()) + "}, \"items\": " + Columns(solvedRowsTopFirst, false) +
        ", \"itemsShuffled\": " + Columns(rowsTopFirst, false) + ", \"extraProps\": " + Columns(rowsTopFirst, true) +
        ", \"start\": {\"x\": " + std::to_string(start.x) + ", \"z\": " + std::to_string(start.z) +
        "}, \"finish\": {\"x\": " + std::to_string(finish.x) + ", \"z\": " + std::to_string(finish.z) + "}}";
    return ParseLevel(json, "test level");
}

// A straight rail column from the start to the finish: solved as loaded.
inline Level SolvedLevel() { return TextLevel({". R .", "E R .", ". R ."}, {1, 0}, {1, 2}); }

inline GridCoord ToCoord(const nlohmann::json& c) { return {c["x"].get<int32_t>(), c["z"].get<int32_t>()}; }

// Degrees about the vertical axis, 0 to 359, whole.
inline int Yaw(const Transform& transform) {
    const int degrees = int(std::lround(transform.EulerAngles().y)) % 360;
    return degrees < 0 ? degrees + 360 : degrees;
}

class GameTest : public ::testing::Test {
protected:
    static constexpr Vec2 kCentre{270.0f, 480.0f};

    ~GameTest() override { Swipe::OffSwipe = false; }

    // The scene with these levels, stepped once: the first board is built behind the menu.
    HeadlessGame& Start(std::vector<Level> levels, uint64_t seed = 0) {
        GameSceneOptions options;
        options.randomSeed = seed;
        return Start(std::move(levels), std::move(options));
    }
    HeadlessGame& Start(std::vector<Level> levels, GameSceneOptions options) {
        game.reset();  // one scene at a time: the controllers are the scene's statics
        game = std::make_unique<HeadlessGame>(options, LevelsDatabase(std::move(levels)));
        game->Step();
        return *game;
    }

    Engine& GetEngine() { return game->GetEngine(); }
    nlohmann::json State() { return game->State(); }
    std::string Phase() { return State()["phase"].get<std::string>(); }
    GridCoord Hole() { return ToCoord(State()["board"]["hole"]); }
    uint64_t Frame() { return GetEngine().GetClock().FrameCount(); }

    LevelController& Board() { return *LevelController::instance; }
    CellBehaviour& Cell(GridCoord c) { return *(*Board().playgroud)[c]; }

    // A drag from the screen's centre by `delta` pixels (the driver's six moving frames).
    void DragBy(Vec2 delta) { game->Drag(kCentre, kCentre + delta); }
    // Frames until the board takes swipes again; false if that takes more than `limit`.
    bool StepUntilPlay(int limit = 120) {
        for (int i = 0; i < limit; ++i) {
            if (Phase() == "play") return true;
            game->Step();
        }
        return Phase() == "play";
    }

    // Swipe sounds played so far.
    size_t SwipeSounds() {
        size_t count = 0;
        for (const auto& voice : AudioService::Of(GetEngine()).Recorder()->Played())
            if (voice.clip == "swipe") ++count;
        return count;
    }

    std::unique_ptr<HeadlessGame> game;
};

}  // namespace Kelvane::Dunmoor::Testing
