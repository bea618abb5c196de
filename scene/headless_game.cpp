/*
 * Plays the game from code, one fixed-length frame at a time. Touches, keys and idle frames all go
 * through StepWith, which feeds the engine a pointer frame and steps it once. Swipe and PressKey
 * then hand over to Settle, which keeps stepping until the phase says the board is ready again or
 * the time limit passes. TapButton finds its target in the same state that State returns. A
 * starting level has to be chosen before the first step.
 */
#include "scene/headless_game.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "board/game_controller.h"
#include "board/swipe.h"
#include "platform/framework/save_store/save_object.h"
#include "scene/game_state.h"

namespace Kelvane::Dunmoor {

HeadlessGame::LogLines::LogLines() {
    // The delegate holds this object's address, so the destructor has to remove the same binding.
    Debug::MessageLogged += Delegate<void(LogLevel, std::string_view)>::Bind<&LogLines::OnMessage>(this);
}

HeadlessGame::LogLines::~LogLines() {
    Debug::MessageLogged -= Delegate<void(LogLevel, std::string_view)>::Bind<&LogLines::OnMessage>(this);
}

void HeadlessGame::LogLines::OnMessage(LogLevel level, std::string_view text) {
    lines.emplace_back(text);
    if (level == LogLevel::Error) errors.emplace_back(text);
}

HeadlessGame::HeadlessGame(GameSceneOptions options, LevelsDatabase levels)
    : screenSize_(options.screenSize), scene_(engine_, std::move(levels), std::move(options)) {}

HeadlessGame::~HeadlessGame() = default;

bool HeadlessGame::StartAtLevel(int32_t levelIndex) {
    // The game controller took its save at creation and reads it when the scene starts, so a
    // value written in between is what a player whose save holds it would start from.
    GameController* flow = GameController::Find(engine_);
    // Once a frame has run the scene has read its save, so a later write is refused.
    if (frames_ > 0 || !flow || !flow->levelIndexSave) return false;
    flow->levelIndexSave->value = levelIndex;
    return true;
}

void HeadlessGame::StepWith(const PointerFrame& frame) {
    engine_.Input().Feed(frame);
    engine_.Step(kFrameSeconds);
    ++frames_;
}

PointerFrame HeadlessGame::TouchFrame(TouchPhase phase, Vec2 position) const {
    PointerFrame frame;
    frame.screenSize = screenSize_;
    frame.touchCount = 1;
    frame.touches[0] = Touch{.fingerId = 0, .phase = phase, .position = position};
    return frame;
}

void HeadlessGame::Step(int frames) {
    PointerFrame untouched;
    untouched.screenSize = screenSize_;
    for (int i = 0; i < frames; ++i) StepWith(untouched);
}

void HeadlessGame::Seconds(float seconds) { Step(std::max(1, int(std::ceil(seconds / kFrameSeconds - 1e-3f)))); }

// Takes frames + 2 steps. With frames = 4 the finger goes down at the start, moves to 1/4, 1/2,
// 3/4 and the full distance, then lifts at the end point.
void HeadlessGame::Drag(Vec2 from, Vec2 to, int frames) {
    frames = std::max(frames, 1);
    StepWith(TouchFrame(TouchPhase::Began, from));
    for (int i = 1; i <= frames; ++i)
        StepWith(TouchFrame(TouchPhase::Moved, from + (to - from) * (float(i) / float(frames))));
    StepWith(TouchFrame(TouchPhase::Ended, to));
}

void HeadlessGame::Tap(Vec2 point) {
    StepWith(TouchFrame(TouchPhase::Began, point));
    StepWith(TouchFrame(TouchPhase::Ended, point));
}

bool HeadlessGame::TapButton(std::string_view name) {
    const Json state = State();
    // The first button with the name wins; if none is listed, no frame is stepped.
    for (const Json& button : state["buttons"]) {
        if (button["name"].get_ref<const std::string&>() != name) continue;
        const Vec2 centre{button["x"].get<float>() + button["w"].get<float>() * 0.5f,
                          button["y"].get<float>() + button["h"].get<float>() * 0.5f};
        Tap(centre);
        return true;
    }
    return false;
}

bool HeadlessGame::Swipe(SwipeDirection direction, float limitSeconds) {
    // Screen pixels grow upwards, so an upward swipe drags towards the top of the screen.
    constexpr Vec2 kDrags[] = {
        {-kSwipePixels, 0.0f}, {kSwipePixels, 0.0f}, {0.0f, kSwipePixels}, {0.0f, -kSwipePixels}};
    // Read before the drag, since the index may advance while its frames run.
    const int32_t indexBefore = LevelIndex();
    const Vec2 centre = screenSize_ * 0.5f;
    Drag(centre, centre + kDrags[size_t(direction)], kSwipeFrames);
    return Settle(indexBefore, limitSeconds);
}

bool HeadlessGame::PressKey(Key key, float limitSeconds) {
    const int32_t indexBefore = LevelIndex();
    PointerFrame frame;
    frame.screenSize = screenSize_;
    frame.keysPressed.Add(key);
    StepWith(frame);
    // The board may step before the detector in a frame and take the flag in the next one.
    Step();
    // A key that is no swipe succeeds after these two frames without waiting for the board.
    return !SwipeDirectionOfKey(key) || Settle(indexBefore, limitSeconds);
}

// True means the board is ready again, not that a tile moved.
bool HeadlessGame::Settle(int32_t indexBefore, float limitSeconds) {
    const double start = engine_.GetClock().TimePrecise();
    // A replay's solve keeps the index: it ends back at the current level, the replay over.
    const bool replaying = GameController::IsReplaying(engine_);
    for (;;) {
        const std::string_view phase = GamePhase(engine_);
        if (phase == "play") return true;
        // A solve that takes the index from 2 to 3 ends here; a menu at the old index keeps
        // waiting.
        if (phase == "menu" && LevelIndex() > indexBefore) return true;
        if (phase == "menu" && replaying && !GameController::IsReplaying(engine_)) return true;
        // Measured in game time, and tested after the phase, so a board already in play succeeds
        // even with a zero limit.
        if (engine_.GetClock().TimePrecise() - start > double(limitSeconds)) return false;
        Step();
    }
}

int32_t HeadlessGame::LevelIndex() {
    GameController* flow = GameController::Find(engine_);
    return flow && flow->levelIndexSave ? GameController::CurrentLevelIndex(engine_) : 0;
}

void HeadlessGame::Quit() { engine_.NotifyApplicationQuit(); }

Json HeadlessGame::State() { return GameState(engine_); }

}  // namespace Kelvane::Dunmoor
