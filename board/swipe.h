#pragma once
// The swipe detector: turns a press of the primary mouse button or the first touch into at most
// one of four swipe flags per gesture, in the first frame in which the drag is longer than
// `magnitude` pixels. The rest of that press is ignored. A flag stays set until the detector's
// next step, so a reader stepping once per frame sees each swipe exactly once, whichever of the
// two steps runs first.
//
// A key press is a swipe too: an arrow or W, A, S, D sets the flag of a swipe in its direction (Left
// is a swipe left, which moves the tile right of the hole), in the frame of the press, so a key held
// down swipes once at each of the platform's repeats. What the board does with the flag, and every
// claim below, is the same for a key as for a drag.
//
// Whatever covers the board and must not let a swipe through to it (the store page from its show
// until its hide is done, a full-screen test ad) holds a SwipeClaim while it does: the detector is
// off while any claim on its engine is held. Each owner holds and releases only its own claim, so
// one owner letting go never switches the swipes back on under another.
//
//   SwipeClaim claim;                     // a member of the page
//   claim.Hold(GetEngine());              // as it shows: swipes off
//   claim.Release();                      // once it is out of the way (or with the page)
//   Swipe::OffSwipe(engine);              // true while any claim is held
#include <cstdint>
#include <optional>

#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/keys.h"
#include "platform/engine/math.h"

namespace Kelvane::Dunmoor {

// The count of claims held on one engine's swipes.
class SwipeClaims : public EngineService {
public:
    static SwipeClaims& Of(Engine& engine);

    bool AnyHeld() const { return held_ > 0; }
    int32_t Held() const { return held_; }

private:
    friend class SwipeClaim;
    int32_t held_ = 0;
};

// One owner's claim, held from Hold() until Release() or the claim's end. Keep it in a component
// (or anything that goes before its engine's services do), so that it ends with its owner.
class SwipeClaim {
public:
    SwipeClaim() = default;
    ~SwipeClaim() { Release(); }
    SwipeClaim(const SwipeClaim&) = delete;
    SwipeClaim& operator=(const SwipeClaim&) = delete;

    // Holding it again while held, or releasing it while not, changes nothing.
    void Hold(Engine& engine);
    void Release();
    bool IsHeld() const { return claims_ != nullptr; }

private:
    SwipeClaims* claims_ = nullptr;
};

// Which way a key swipes, if it is one of the swipe keys.
enum class SwipeKeyDirection : int32_t { Left, Right, Top, Bottom };
std::optional<SwipeKeyDirection> SwipeDirectionOfKey(Key key);

class Swipe : public Component {
public:
    // Minimum drag length in screen pixels; a swipe must be strictly longer.
    int32_t magnitude = 50;
    // Set in the frame a press begins.
    bool tap = false;
    bool swipeLeft = false;
    bool swipeRight = false;
    bool swipeTop = false;
    bool swipeBottom = false;
    // A press is being followed.
    bool isDragging = false;
    Vec2 startTouch{0.0f};
    Vec2 swipeDelta{0.0f};

    // While any claim on the engine's swipes is held (the store page is open, a test ad covers
    // the screen), the detector does nothing and its flags keep their values.
    static bool OffSwipe(Engine& engine) { return SwipeClaims::Of(engine).AnyHeld(); }

    // The scene's detector (the board's, the last one made that is not destroyed), or nullptr.
    static Swipe* Find(Engine& engine);
    // Drops the press it was following and every flag it had set, for what covers the board at
    // once: a flag is kept while the detector is off, and the board would take it.
    void Forget();

    Vec2 SwipeDelta() const { return swipeDelta; }
    bool SwipeLeft() const { return swipeLeft; }
    bool SwipeRight() const { return swipeRight; }
    bool SwipeTop() const { return swipeTop; }
    bool SwipeBottom() const { return swipeBottom; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Reset();
    // Sets the flag of the first swipe key pressed in this frame.
    void TakeKeys(const PointerInput& input);
};

}  // namespace Kelvane::Dunmoor
