/*
 * Event calls only store what happened and wake the front end; Collect then turns the stored state
 * into one frame. Button changes, the move flag and pressed keys are used up by each Collect,
 * while the held button, the mouse position and unfinished touches carry over to the next. A touch
 * leaves the list once its end has been put in a frame.
 */
#include "app/pointer_feed.h"

#include <algorithm>

#include "board/swipe.h"

namespace Kelvane::App {

void PointerFeed::MouseButton(bool down) {
    mouseTransitions_.push_back(down);
    WakeUp();
}

void PointerFeed::MouseMoved(float x, float y) {
    pendingMouse_ = {x, y};
    mouseMoved_ = true;
    WakeUp();
}

void PointerFeed::KeyPressed(Key key, bool repeat) {
    if (repeat && !Dunmoor::SwipeDirectionOfKey(key)) return;
    keys_.Add(key);
    WakeUp();
}

PointerFeed::TrackedTouch* PointerFeed::Find(int32_t id) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [id](const TrackedTouch& t) { return t.id == id; });
    return it == touches_.end() ? nullptr : &*it;
}

void PointerFeed::TouchBegan(int32_t id, float x, float y) {
    touchEventSinceCollect_ = true;
    WakeUp();
    if (TrackedTouch* existing = Find(id)) {  // a lost end: treat the id as a new finger
        *existing = {id, {x, y}, true, false, false, false, false};
        return;
    }
    // Collect fills one slot of the frame per tracked touch, so the cap bounds its index. Later
    // events of a finger turned away here find no entry and change nothing.
    if (touches_.size() >= size_t(PointerFrame::kMaxTouches)) return;
    touches_.push_back({id, {x, y}, true, false, false, false, false});
}

void PointerFeed::TouchMoved(int32_t id, float x, float y) {
    touchEventSinceCollect_ = true;
    WakeUp();
    // An ended touch may still wait for its report; a late move must not shift its final position.
    if (TrackedTouch* touch = Find(id); touch != nullptr && !touch->ended) {
        touch->position = {x, y};
        touch->moved = true;
    }
}

void PointerFeed::TouchEnded(int32_t id, float x, float y, bool cancelled) {
    touchEventSinceCollect_ = true;
    WakeUp();
    if (TrackedTouch* touch = Find(id); touch != nullptr && !touch->ended) {
        touch->position = {x, y};
        touch->ended = true;
        touch->cancelled = cancelled;
    }
}

PointerFrame PointerFeed::Collect(float screenWidth, float screenHeight) {
    PointerFrame frame;
    frame.screenSize = {screenWidth, screenHeight};
    // With a height of 600, a y of 100 from the top becomes 500 from the bottom.
    const auto toEngine = [screenHeight](Vec2 topLeft) { return Vec2{topLeft.x, screenHeight - topLeft.y}; };

    // A finger resting without events still counts, through its entry in the list. Decided before
    // the ended touches are erased below, so the frame that reports an end drops mouse presses
    // too.
    const bool touchActivity = touchEventSinceCollect_ || !touches_.empty();
    // Replayed in order, so a click that went down and up between two frames sets both pressed and
    // released, with held false.
    for (const bool down : mouseTransitions_) {
        if (down && !mouseHeld_ && !touchActivity) {
            frame.primaryPressed = true;
            mouseHeld_ = true;
        } else if (!down && mouseHeld_) {  // a real release still counts, so a held button never sticks
            frame.primaryReleased = true;
            mouseHeld_ = false;
        }
    }
    mouseTransitions_.clear();
    if (mouseMoved_ && !touchActivity) mouse_ = pendingMouse_;
    mouseMoved_ = false;
    frame.primaryHeld = mouseHeld_;
    frame.mousePosition = toEngine(mouse_);

    for (TrackedTouch& tracked : touches_) {
        Touch& out = frame.touches[size_t(frame.touchCount++)];
        out.fingerId = tracked.id;
        out.position = toEngine(tracked.position);
        // A tap that began and ended between two calls gives Began now and Ended at the next call,
        // since its entry stays until reported is set.
        if (tracked.began) {
            out.phase = TouchPhase::Began;  // an end in the same frame is reported next frame
            tracked.began = false;
        } else if (tracked.ended) {
            out.phase = tracked.cancelled ? TouchPhase::Cancelled : TouchPhase::Ended;
            tracked.reported = true;
        } else {
            out.phase = tracked.moved ? TouchPhase::Moved : TouchPhase::Stationary;
        }
        tracked.moved = false;
    }
    std::erase_if(touches_, [](const TrackedTouch& t) { return t.reported; });
    touchEventSinceCollect_ = false;
    frame.keysPressed = keys_;
    keys_.Clear();
    return frame;
}

}  // namespace Kelvane::App
