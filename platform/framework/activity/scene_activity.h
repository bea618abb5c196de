#pragma once
// Whether anything on screen may change by itself, for front ends that draw no frames while nothing
// does (a waiting board, an idle menu): a running tween, a routine that runs or checks a condition at
// every frame, an animator with a clip to play, a pointer held down or touching, a key just pressed,
// or work waiting for the main thread. Timed waits (delayed calls, routines waiting seconds, the ads
// manager's delayed work) are not movement: they tell when to wake up.
//
//   const SceneActivity activity = LookForActivity(engine);   // after a frame
//   if (activity.moving) draw the next frame;
//   else sleep until input, or for activity.secondsToWake.
#include <limits>

#include "platform/engine/engine.h"

namespace Kelvane {

struct SceneActivity {
    static constexpr double kNever = std::numeric_limits<double>::infinity();

    bool moving = false;
    // Real seconds until the earliest timed wait ends: 0 when one is due, kNever when none waits.
    // Meaningful when nothing moves (a moving scene is stepped at every frame anyway).
    double secondsToWake = kNever;

    bool Idle() const { return !moving; }
};

// What the engine's scene does after its last frame: the engine's routines, animators and pointer,
// and the tween service, ads manager and save store (its next automatic write) where the engine
// has them.
SceneActivity LookForActivity(Engine& engine);

}  // namespace Kelvane
