/*
 * Turns mouse, touch and key input into at most one swipe flag per processed frame, and keeps a
 * per-engine count of held swipe claims. Update clears the old flags, notes where a press began,
 * measures the drag from there and raises one direction once it is long enough; otherwise TakeKeys
 * may raise one from the keyboard.
 */
#include "board/swipe.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/scene_instances.h"

namespace Kelvane::Dunmoor {

SwipeClaims& SwipeClaims::Of(Engine& engine) {
    if (auto* claims = engine.FindService<SwipeClaims>()) return *claims;
    return engine.AddService<SwipeClaims>();
}

void SwipeClaim::Hold(Engine& engine) {
    // A set claims_ marks this claim as already counted, so repeated Hold or Release calls change
    // the shared count only once.
    if (claims_) return;
    claims_ = &SwipeClaims::Of(engine);
    ++claims_->held_;
}

void SwipeClaim::Release() {
    if (!claims_) return;
    --claims_->held_;
    claims_ = nullptr;
}

namespace {

struct SwipeKey {
    Key key;
    SwipeKeyDirection direction;
};

// In the order a frame with several of them pressed takes them: the first one wins.
constexpr SwipeKey kSwipeKeys[] = {
    {Key::ArrowLeft, SwipeKeyDirection::Left}, {Key::ArrowRight, SwipeKeyDirection::Right},
    {Key::ArrowUp, SwipeKeyDirection::Top},    {Key::ArrowDown, SwipeKeyDirection::Bottom},
    {Key::A, SwipeKeyDirection::Left},         {Key::D, SwipeKeyDirection::Right},
    {Key::W, SwipeKeyDirection::Top},          {Key::S, SwipeKeyDirection::Bottom},
};

}  // namespace

std::optional<SwipeKeyDirection> SwipeDirectionOfKey(Key key) {
    for (const SwipeKey& entry : kSwipeKeys)
        if (entry.key == key) return entry.direction;
    return std::nullopt;
}

Swipe* Swipe::Find(Engine& engine) { return SceneInstances::Of(engine).Find<Swipe>(); }

void Swipe::Awake() { SceneInstances::Of(GetEngine()).Register(*this); }

void Swipe::OnDestroy() { SceneInstances::Of(GetEngine()).Unregister(*this); }

// Dropping the drag along with the flags means a pointer still held down must be pressed again
// before it can swipe.
void Swipe::Forget() {
    tap = swipeLeft = swipeRight = swipeTop = swipeBottom = false;
    Reset();
}

void Swipe::Update() {
    if (OffSwipe(GetEngine())) return;
    tap = swipeLeft = swipeRight = swipeTop = swipeBottom = false;

    const PointerInput& input = GetEngine().Input();
    if (input.GetMouseButtonDown(0)) {
        // Raised at the press itself, before it is known whether a drag will follow.
        tap = true;
        isDragging = true;
        startTouch = input.MousePosition();
    } else if (input.GetMouseButtonUp(0)) {
        Reset();
    }

    // Touch is read after the mouse, so if both report a press in one frame, the touch position
    // becomes the start; the delta below prefers touch too.
    if (input.TouchCount() > 0) {
        const Touch& touch = input.GetTouch(0);
        if (touch.phase == TouchPhase::Began) {
            tap = true;
            isDragging = true;
            startTouch = touch.position;
        } else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled) {
            Reset();
        }
    }

    if (!isDragging) {
        TakeKeys(input);
        return;
    }
    // Starting from zero, a drag with neither a touch nor a held button has no length and cannot
    // swipe.
    swipeDelta = Vec2(0.0f);
    if (input.TouchCount() > 0) swipeDelta = input.GetTouch(0).position - startTouch;
    else if (input.GetMouseButton(0)) swipeDelta = input.MousePosition() - startTouch;

    // The length must exceed magnitude, not just equal it. A drag of (30, -40) has length 50; with
    // a magnitude below that, 40 beats 30, so it is vertical, and the negative y makes it a bottom
    // swipe.
    if (std::sqrt(swipeDelta.x * swipeDelta.x + swipeDelta.y * swipeDelta.y) > float(magnitude)) {
        const float dx = swipeDelta.x;
        const float dy = swipeDelta.y;
        // A drag exactly on the diagonal counts as vertical.
        if (std::fabs(dx) > std::fabs(dy)) {
            if (dx > 0.0f) swipeRight = true;
            else swipeLeft = true;
        } else {
            if (dy > 0.0f) swipeTop = true;
            else swipeBottom = true;
        }
        // The rest of this press is ignored until the pointer is pressed again.
        Reset();
        return;
    }
    TakeKeys(input);
}

void Swipe::TakeKeys(const PointerInput& input) {
    // A drag that swiped in this frame has the frame's one flag.
    for (const SwipeKey& entry : kSwipeKeys) {
        // Table order decides between keys: with ArrowUp and A both down, the arrow's entry comes
        // first and only swipeTop is set.
        if (!input.GetKeyDown(entry.key)) continue;
        switch (entry.direction) {
            case SwipeKeyDirection::Left: swipeLeft = true; break;
            case SwipeKeyDirection::Right: swipeRight = true; break;
            case SwipeKeyDirection::Top: swipeTop = true; break;
            case SwipeKeyDirection::Bottom: swipeBottom = true; break;
        }
        return;
    }
}

// Leaves the direction flags alone, so Update can raise one and then end the drag without losing
// it.
void Swipe::Reset() {
    isDragging = false;
    startTouch = Vec2(0.0f);
    swipeDelta = Vec2(0.0f);
}

}  // namespace Kelvane::Dunmoor
