#pragma once
// The frame both front ends run, natively from the GLFW event loop and on the web from
// emscripten_set_main_loop: the pointer snapshot and clamped real time go to the engine, the engine steps
// the game scene (built into it with the shipped levels), and the scene and its pages are drawn. A frame
// that throws is logged once and the error screen replaces the game.
//
// The front end also owns the engine's save store, in the folder its platform names, and passes on what
// the platform reports of the app's life: pause and quit through the engine's events, hidden and shown
// to the store, which writes the save on pause, hide and quit (besides at the end of every frame that
// changed progress, and every 30 seconds: Activity includes that timer, so a sleeping loop wakes for it).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/pointer_feed.h"
#include "app/render/frame_renderer.h"
#include "app/status_screen.h"
#include "platform/engine/engine.h"
#include "platform/framework/activity/scene_activity.h"
#include "platform/framework/json.h"
#include "platform/framework/save_store/app_lifecycle.h"
#include "platform/framework/save_store/save_store.h"
#include "scene/game_scene.h"

namespace Kelvane::App {

class FrontEnd {
public:
    // platformName labels the screen ("native", "web"). The save store is made with `saves` (the
    // scene's own `saves` option is not used) and reads its file when the scene is built; without a
    // folder it keeps everything in memory. Without a seed the scene's random numbers are seeded
    // from the clock.
    FrontEnd(std::string platformName, std::vector<unsigned char> fontData, SaveStoreOptions saves,
             Dunmoor::GameSceneOptions scene = {});

    // Needs a current GL context. False with the reason in error.
    bool Start(std::string& error);
    void Frame(int framebufferWidth, int framebufferHeight);
    void Release() {
        renderer_.Release();
        screen_.Release();
    }

    PointerFeed& Pointer() { return pointer_; }
    Engine& GetEngine() { return engine_; }
    Dunmoor::GameScene& Scene() { return scene_; }
    uint64_t FramesDrawn() const { return framesDrawn_; }
    const SaveStoreActivity& SaveActivity() const { return saves_.Activity(); }
    const std::string& Failure() const { return failure_; }
    bool Failed() const { return !failure_.empty(); }

    // Makes the engine's frame `frame` (or the next one, if that has passed) throw, as faulty game code would.
    void FailAtFrame(uint64_t frame);

    // After a frame: whether anything moves, so that the next frame must be drawn, or else how long
    // the loop may sleep (until input or its wake-up) before a timer is due. Besides the scene
    // (scene_activity.h): pointer events not yet taken, a test ad counting down, the SDK's work due
    // on the main thread, a pixel probe or frame fault asked for, and the error screen (which keeps
    // drawing, as the platform's tests expect of a failed page).
    SceneActivity Activity();
    // Called, on any thread, when something arrives that a sleeping loop must draw: pointer events,
    // the ads' reports from the SDK's thread, a probe or fault asked for. An empty function, before
    // whatever `wakeUp` calls goes, ends the calls (none is under way once this returns).
    void SetWakeUp(std::function<void()> wakeUp);

    // From the platform's callbacks: never throws (a fault in a handler fails the frame as a fault
    // in a frame does). After a failed frame nothing is passed on.
    void ReportLifecycle(AppLifecycle event);

    // Counts, at the end of the next frame, the pixels that differ from the background: the game
    // camera's sky while the game runs, the error screen's after a failure (browser test).
    void RequestPixelProbe() {
        probeRequested_ = true;
        WakeUp();
    }
    // For the browser test and for debugging: frame counts, the last pointer snapshot, the probe result.
    Json Status();

private:
    struct PointerTally {
        uint64_t presses = 0;
        uint64_t releases = 0;
        uint64_t touchesBegan = 0;
        uint64_t touchesEnded = 0;
        PointerFrame last;
    };

    void StepEngine(int width, int height);
    void WakeUp() const {
        if (wakeUp_) wakeUp_();
    }
    void DrawGame(int width, int height);
    void FinishFrame(int width, int height, Color background);
    std::string PointerLine() const;
    std::string GameLine();

    std::string platformName_;
    std::string glVersion_;
    Engine engine_;
    SaveStore& saves_;          // a service of engine_
    Dunmoor::GameScene scene_;  // after the save store, which it finds in place
    FrameTimer timer_;
    PointerFeed pointer_;
    PointerTally tally_;
    FrameRenderer renderer_;
    StatusScreen screen_;  // the error screen
    std::string failure_;
    uint64_t framesDrawn_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool probeRequested_ = false;
    uint64_t faultFrame_ = 0;  // a frame fault asked for waits for this engine frame
    // The next frame's step may cover the whole sleep that the last Activity allowed.
    float stepLimit_ = FrameTimer::kMaxFrameSeconds;
    std::function<void()> wakeUp_;
    int64_t probedPixels_ = -1;
};

}  // namespace Kelvane::App
