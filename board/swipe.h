#pragma once
// The swipe detector: turns a press of the primary mouse button or the first touch into at most
// one of four swipe flags per gesture, in the first frame in which the drag is longer than
// `magnitude` pixels. The rest of that press is ignored. A flag stays set until the detector's
// next step, so a reader stepping once per frame sees each swipe exactly once, whichever of the
// two steps runs first.
#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace Kelvane::Dunmoor {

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

    // While set, the detector does nothing (the store page is open) and its flags keep their values.
    static inline bool OffSwipe = false;

    Vec2 SwipeDelta() const { return swipeDelta; }
    bool SwipeLeft() const { return swipeLeft; }
    bool SwipeRight() const { return swipeRight; }
    bool SwipeTop() const { return swipeTop; }
    bool SwipeBottom() const { return swipeBottom; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Reset();
};

}  // namespace Kelvane::Dunmoor
