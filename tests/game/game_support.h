#pragma once
// The game played through the headless driver, on small levels drawn as text
// (tests/support/level_text.h), each through the level file reader, so a level the game could ship.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "actors/rails_behaviour.h"
#include "board/cell_behaviour.h"
#include "board/level_controller.h"
#include "board/playing_field.h"
#include "board/swipe.h"
#include "platform/engine/scene_object.h"
#include "platform/framework/audio/audio_service.h"
#include "platform/framework/audio/silent_audio_backend.h"
#include "platform/framework/json.h"
#include "scene/headless_game.h"
#include "tests/support/level_text.h"

namespace Kelvane::Dunmoor::Testing {

// A straight rail column from the start to the finish: solved as loaded.
inline Level SolvedLevel() { return TextLevel({". R .", "E R .", ". R ."}, {1, 0}, {1, 2}); }

inline GridCoord ToCoord(const Json& c) { return {c["x"].get<int32_t>(), c["z"].get<int32_t>()}; }

// Steps `engine` by `frames` frames of 1/60 s, each with one finger in `phase` at `at` (none while
// Stationary), for tests that build their own scene on an engine of their own.
inline void StepEngine(Engine& engine, int frames = 1, TouchPhase phase = TouchPhase::Stationary, Vec2 at = {}) {
    for (int i = 0; i < frames; ++i) {
        PointerFrame frame;
        if (phase != TouchPhase::Stationary) {
            frame.touchCount = 1;
            frame.touches[0] = Touch{0, phase, at};
        }
        engine.Input().Feed(frame);
        engine.Step(1.0f / 60.0f);
    }
}

// Degrees about the vertical axis, 0 to 359, whole.
inline int Yaw(const Transform& transform) {
    const int degrees = int(std::lround(transform.EulerAngles().y)) % 360;
    return degrees < 0 ? degrees + 360 : degrees;
}

class GameTest : public ::testing::Test {
protected:
    static constexpr Vec2 kCentre{270.0f, 480.0f};

    // The scene with these levels, stepped once: the first board is built behind the menu.
    HeadlessGame& Start(std::vector<Level> levels, uint64_t seed = 0) {
        GameSceneOptions options;
        options.randomSeed = seed;
        return Start(std::move(levels), std::move(options));
    }
    HeadlessGame& Start(std::vector<Level> levels, GameSceneOptions options) {
        game.reset();  // the last scene goes before the next is built
        game = std::make_unique<HeadlessGame>(options, LevelsDatabase(std::move(levels)));
        game->Step();
        return *game;
    }

    Engine& GetEngine() { return game->GetEngine(); }
    Json State() { return game->State(); }
    std::string Phase() { return State()["phase"].get<std::string>(); }
    GridCoord Hole() { return ToCoord(State()["board"]["hole"]); }
    uint64_t Frame() { return GetEngine().GetClock().FrameCount(); }

    LevelController& Board() { return LevelController::Of(GetEngine()); }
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
