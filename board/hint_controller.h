#pragma once
// The board's help: an arrow over the tile that should move next, pointing towards the hole.
//
//   HintController::AskForHint(engine);      // the hint button: coins, or a rewarded video
//   HintController::Find(engine)->Current()  // the tile and the swipe, while the arrow is up
//
// Two things put the arrow up. A hint the player asked for costs kHintPrice coins; with fewer
// coins the ask offers a rewarded video, and the hint shows once the video was watched whole. It
// stays until the board changes: any slide, undo, reload or new level takes it down, whoever
// changed the board (the controller watches the board's key and its history, not the moves).
// And on the first level, the tutorial: from the board's first showing until the first move (and
// again should every move be taken back) the arrow shows the answer's first swipe, free, played out
// over the tile as a swipe; while that level is played, flags mark where the rails start and finish.
// Only there: one level teaches the idea, and later boards keep their scenery clear of markers.
//
// The arrow and the flags are objects of their own, never children of a tile: a tile going back
// to its pool or being destroyed takes nothing of the hint with it, and the arrow is placed from
// the board's coordinates every frame.
#include <cstdint>
#include <optional>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/framework/ads/ads_callbacks.h"
#include "rules/board_model.h"
#include "rules/swipe_direction.h"

namespace Kelvane {
class Engine;
class SceneObject;
}  // namespace Kelvane

namespace Kelvane::Dunmoor {

class LevelController;

// The swipe that brings the board on the board controller nearer to solved, or none (no board,
// or no slide that helps): the first slide of the shortest route the hint search finds from the
// board as moved, which knows the level's answer and the slides made (rules/hint_search.h).
std::optional<SwipeDirection> NextHelpfulSwipe(const LevelController& board);

class HintController : public Component {
public:
    // What a hint costs in coins.
    static constexpr int32_t kHintPrice = 15;
    // The arrow's height over a tile's top: above the rails, the gold and the cart's wheels.
    static constexpr float kArrowHeight = 0.35f;
    // How far the arrow nudges towards the hole, and how long a nudge takes.
    static constexpr float kNudgeDistance = 0.14f;
    static constexpr float kNudgeSeconds = 0.9f;
    // The tutorial's swipe: from the tile's centre most of a cell towards the hole, then again.
    static constexpr float kTutorialSwipeDistance = 0.7f;
    static constexpr float kTutorialSwipeSeconds = 1.2f;

    // The scene's hint controller: std::logic_error when it has none, or nullptr.
    static HintController& Of(Engine& engine);
    static HintController* Find(Engine& engine);

    // Set in the scene: the arrow (pointing along its local +x), and the flags at the start and
    // the finish; each is shown and hidden by this controller alone.
    SceneObject* arrow = nullptr;
    SceneObject* startFlag = nullptr;
    SceneObject* finishFlag = nullptr;

    struct Shown {
        GridCoord tile;        // the tile that should move
        SwipeDirection swipe;  // the swipe that moves it, towards the hole
        bool free = false;     // the first level's tutorial, not a hint paid for
    };
    // The arrow on the board now, as of the last frame; none while it is down.
    const std::optional<Shown>& Current() const { return shown_; }
    // The first level's tutorial is on: its arrow (until the first move) and its flags.
    bool TutorialOn() const { return tutorialOn_; }

    // The hint button: with kHintPrice coins, spends them and shows the hint at once; with fewer,
    // shows a rewarded video and the hint when it was watched whole. Nothing when the board is not
    // in play, when no swipe helps, or when the arrow already shows this board's hint.
    static void AskForHint(Engine& engine);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The board in play: taking swipes, no menu, no completion.
    static LevelController* BoardInPlay(Engine& engine);
    // Puts the paid hint `swipe` up for the board as it is now.
    void ShowHint(const LevelController& board, SwipeDirection swipe);
    void OnHintVideoResult(bool rewarded);
    // The board the paid hint was for is still the board.
    bool PaidHintStillHolds(const LevelController& board) const;
    void Place(const Shown& shown, bool tutorial);
    void SetShown(SceneObject* object, bool active);

    std::optional<Shown> shown_;
    bool tutorialOn_ = false;
    // The paid hint, and the board it was for: the level, the board's key and the slides made.
    std::optional<Shown> paid_;
    const void* paidLevel_ = nullptr;
    BoardKey paidKey_{};
    size_t paidMoves_ = 0;
    // Made on the first video and reused.
    RewardedVideoCallback videoCallback_;
    // Where the arrow's animation started: the current arrow's first frame.
    double shownSince_ = 0.0;
};

}  // namespace Kelvane::Dunmoor
