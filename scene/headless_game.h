#pragma once
// The game without a window: an engine with the whole game scene in it, stepped at a fixed
// 60 frames a second on a 540x960 screen (options.screenSize) and touched through injected
// pointer snapshots, as a phone would touch it. Tests, the play tool and benchmarks drive the
// game through it.
//
//   HeadlessGame game;
//   game.Step();                                   // the scene starts: level 1 behind the menu
//   game.Drag({270, 480}, {390, 480});             // a drag to the right...
//   game.Step(30);
//   game.Swipe(HeadlessGame::SwipeDirection::Up);  // ...or a swipe played out
//   if (game.State()["phase"] == "play") ...
//   game.TapButton("reloadButton");
//   game.PressKey(Key::ArrowLeft);                 // a swipe left by the keyboard
//
// Every frame is fed a snapshot, so an untouched frame is a frame without touches. Messages of
// the debug log written while the driver lives are kept, in order, as lines.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "level/levels_database.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/engine.h"
#include "platform/engine/keys.h"
#include "platform/engine/math.h"
#include "platform/framework/json.h"
#include "scene/game_scene.h"
#include "scene/shipped_levels.h"

namespace Kelvane::Dunmoor {

class HeadlessGame {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    explicit HeadlessGame(GameSceneOptions options = {}, LevelsDatabase levels = ShippedLevels());
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Before the first frame only: the game starts at this level index, as it would for a
    // player whose save holds it. False (and nothing changes) once the scene has started.
    bool StartAtLevel(int32_t levelIndex);

    // From the next frame on the screen is `screenSize` pixels, as after a window's resize or a
    // phone's rotation.
    void Resize(Vec2 screenSize) { screenSize_ = screenSize; }

    // Untouched frames of kFrameSeconds each.
    void Step(int frames = 1);
    // As many untouched frames as make up `seconds` of unscaled time (at least one).
    void Seconds(float seconds);

    // A touch that begins at `from`, moves in equal steps over `frames` frames, the last of
    // them at `to`, and ends there in the frame after: frames + 2 frames in all.
    void Drag(Vec2 from, Vec2 to, int frames = 6);
    // A touch that begins and, one frame later, ends at `point`.
    void Tap(Vec2 point);
    // Taps the centre of the named button of State()["buttons"]; false (and no frame passes)
    // when no such button is shown.
    bool TapButton(std::string_view name);

    // A player's swipe and its outcome: a drag of kSwipePixels from the screen's centre over
    // kSwipeFrames frames, then frames until the board takes swipes again or, when the swipe
    // solved it, until the next level has been built behind the menu (after a replay's solve, the
    // current level again). False when that has not
    // happened within `limitSeconds` of game time.
    enum class SwipeDirection : int32_t { Left = 0, Right = 1, Up = 2, Down = 3 };
    static constexpr float kSwipePixels = 120.0f;
    static constexpr int kSwipeFrames = 6;
    bool Swipe(SwipeDirection direction, float limitSeconds = 60.0f);

    // A frame in which `key` is pressed, as a front end reports a key going down, and an untouched
    // one after it. After a swipe key (an arrow, W, A, S, D) the frames until the swipe's outcome,
    // as Swipe waits for them; false as Swipe is.
    bool PressKey(Key key, float limitSeconds = 60.0f);

    // Tells the scene that the app quits, as the front end does at its end: a scene with a
    // save folder writes its save.
    void Quit();

    Json State();
    Engine& GetEngine() { return engine_; }
    GameScene& Scene() { return scene_; }
    Vec2 ScreenSize() const { return screenSize_; }
    uint64_t Frames() const { return frames_; }

    // Every message logged since the driver was made, one line each; errors also in Errors().
    const std::vector<std::string>& Log() const { return log_.lines; }
    const std::vector<std::string>& Errors() const { return log_.errors; }

private:
    // Listens from before the engine exists until after it is gone, so that nothing the
    // scene logs while it is built or torn down is missed.
    struct LogLines {
        LogLines();
        ~LogLines();
        LogLines(const LogLines&) = delete;
        LogLines& operator=(const LogLines&) = delete;
        void OnMessage(LogLevel level, std::string_view text);

        std::vector<std::string> lines;
        std::vector<std::string> errors;
    };

    void StepWith(const PointerFrame& frame);
    // Frames until the board takes swipes again or a level after `indexBefore` (or the current
    // level, after a replay) waits behind the menu.
    bool Settle(int32_t indexBefore, float limitSeconds);
    int32_t LevelIndex();
    PointerFrame TouchFrame(TouchPhase phase, Vec2 position) const;

    LogLines log_;
    Vec2 screenSize_;
    Engine engine_;
    GameScene scene_;
    uint64_t frames_ = 0;
};

}  // namespace Kelvane::Dunmoor
