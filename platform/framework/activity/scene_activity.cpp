#include "platform/framework/activity/scene_activity.h"

#include <algorithm>

#include "platform/framework/ads/ads_manager.h"
#include "platform/framework/save_store/save_store.h"
#include "platform/framework/tween/tween.h"

namespace Kelvane {
namespace {

// Real seconds until game time reaches `due`; a stopped clock never gets there.
double RealSecondsToGameTime(const Clock& clock, double due) {
    if (due == SceneActivity::kNever) return SceneActivity::kNever;
    const double left = std::max(0.0, due - clock.TimePrecise());
    // Tested before the time scale, so a wait that is already due gives 0 even while the clock is
    // stopped.
    if (left == 0.0) return 0.0;
    // At scale 2, 3 game seconds pass in 1.5 real ones.
    return clock.TimeScale() > 0.0f ? left / double(clock.TimeScale()) : SceneActivity::kNever;
}

double RealSecondsToUnscaledTime(const Clock& clock, double due) {
    if (due == SceneActivity::kNever) return SceneActivity::kNever;
    return std::max(0.0, due - clock.UnscaledTimePrecise());
}

// A frame with a key press is followed by one more: a component that steps before the one reading
// the key (the board before its swipe detector) takes what the press set in the next frame.
bool PointerBusy(const PointerFrame& pointer) {
    return pointer.primaryHeld || pointer.primaryPressed || pointer.primaryReleased || pointer.touchCount > 0 ||
           !pointer.keysPressed.Empty();
}

}  // namespace

SceneActivity LookForActivity(Engine& engine) {
    const Clock& clock = engine.GetClock();
    SceneActivity activity;
    auto wakeAt = [&](double gameDue, double unscaledDue) {
        activity.secondsToWake = std::min({activity.secondsToWake, RealSecondsToGameTime(clock, gameDue),
                                           RealSecondsToUnscaledTime(clock, unscaledDue)});
    };

    const RoutineScheduler::Outlook routines = engine.Routines().Look();
    activity.moving = routines.everyFrame || engine.AnimatorCount() > 0 || engine.HasWorkForNextFrame() ||
                      PointerBusy(engine.Input().Current());
    wakeAt(routines.gameDue, routines.unscaledDue);

    if (const TweenService* tweens = engine.FindService<TweenService>()) {
        const TweenService::Outlook outlook = tweens->Look();
        activity.moving = activity.moving || outlook.tweening;
        wakeAt(outlook.gameDue, outlook.unscaledDue);
    }
    if (const AdsManager* ads = engine.FindService<AdsManager>()) {
        activity.moving = activity.moving || ads->PendingMainThreadWork() > 0;
        wakeAt(SceneActivity::kNever, ads->NextDelayedWorkDue());
    }
    // The save's periodic write, and the retry of a failed one, are timers too: without them a
    // scene that sleeps between touches would never write its running time.
    if (const SaveStore* saves = engine.FindService<SaveStore>())
        activity.secondsToWake = std::min(activity.secondsToWake, saves->SecondsToNextWrite());
    return activity;
}

}  // namespace Kelvane
