/*
 * Carries one frame from input to screen: StepEngine feeds the pointer snapshot and elapsed time
 * to the engine, DrawGame renders the result, and FinishFrame takes a requested pixel probe and
 * counts the frame. An exception caught along the way leaves its text in failure_, which nothing
 * here clears, so from then on the engine is not stepped and the error screen is drawn instead.
 * Start has to succeed before the first Frame. Activity, asked between frames, also sets
 * stepLimit_, the longest time the next step may cover.
 */
#include "app/front_end.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <span>

#include "app/frame_fault.h"
#include "app/render/frame_readback.h"
#include "app/render/gl.h"
#include "board/game_controller.h"
#include "platform/engine/debug_log.h"
#include "platform/framework/ads/ads_manager.h"
#include "platform/framework/ui/pointer_router.h"
#include "scene/game_ads.h"
#include "scene/game_state.h"
#include "scene/shipped_levels.h"
#include "scene/test_ad_screen.h"

namespace Kelvane::App {
namespace {

const char* LifecycleName(AppLifecycle event) {
    switch (event) {
        case AppLifecycle::Paused: return "pause";
        case AppLifecycle::Resumed: return "resume";
        case AppLifecycle::Hidden: return "hide";
        case AppLifecycle::Shown: return "show";
        case AppLifecycle::Quitting: return "quit";
    }
    return "lifecycle";
}

// Cuts at the first space followed by a bracket: "WebGL 2.0 (OpenGL ES 3.0 Chromium)" becomes
// "WebGL 2.0", while a string without one comes back whole.
std::string ShortGlVersion(const std::string& version) {
    const size_t bracket = version.find(" (");  // WebGL appends "(WebGL 2.0 (OpenGL ES 3.0 Chromium))"
    return bracket == std::string::npos ? version : version.substr(0, bracket);
}

// A player's every run lays the tracks and scenery anew, unless the caller asked for a seed.
Dunmoor::GameSceneOptions SeededFromTheClock(Dunmoor::GameSceneOptions scene) {
    // Zero means that no seed was given. Setting the lowest bit keeps a clock value from ever
    // being that zero: a count of 1000 becomes 1001.
    if (scene.randomSeed == 0)
        scene.randomSeed = uint64_t(std::chrono::system_clock::now().time_since_epoch().count()) | 1u;
    return scene;
}

// The casts drop the fraction, so (12.9, 40.2) reads "12, 40".
std::string Pixels(Vec2 position) { return std::to_string(int(position.x)) + ", " + std::to_string(int(position.y)); }

const char* LoadStatusName(SaveLoadStatus status) {
    switch (status) {
        case SaveLoadStatus::Loaded: return "loaded";
        case SaveLoadStatus::Missing: return "missing";
        case SaveLoadStatus::Refused: return "refused";
        case SaveLoadStatus::Unreadable: return "unreadable";
    }
    return "?";
}

}  // namespace

// Members are initialised in the order the header declares them, not the order written here. The
// store must be in the engine before the scene is built, and renderer_ must read fontData before
// screen_ moves it away.
FrontEnd::FrontEnd(std::string platformName, std::vector<unsigned char> fontData, SaveStoreOptions saves,
                   Dunmoor::GameSceneOptions scene)
    : platformName_(std::move(platformName)),
      saves_(engine_.AddService<SaveStore>(engine_, std::move(saves))),
      scene_(engine_, Dunmoor::ShippedLevels(), SeededFromTheClock(std::move(scene))),
      renderer_(fontData),
      screen_(std::move(fontData)) {}

bool FrontEnd::Start(std::string& error) {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // glGetString can return null, which a std::string must not be built from.
    glVersion_ = version != nullptr ? version : "unknown GL";
    if (!screen_.Start(error) || !renderer_.Init(error)) return false;
    Debug::Log("Dunmoor " + platformName_ + " front end running on " + glVersion_);
    return true;
}

// faultFrame_ keeps Activity reporting motion until the engine's count gets there: asked for frame
// 100 at count 40, the loop goes on drawing instead of sleeping short of the fault.
void FrontEnd::FailAtFrame(uint64_t frame) {
    engine_.CreateObject("Frame fault").AddComponent<FrameFault>(frame);
    faultFrame_ = frame;
    WakeUp();
}

SceneActivity FrontEnd::Activity() {
    // Back to the 0.1 s cap first, so that the early return and a moving scene keep it. Only an
    // idle result raises it: 2 s to the next timer allows a step of 2.1 s.
    stepLimit_ = FrameTimer::kMaxFrameSeconds;
    if (Failed()) return {.moving = true};
    SceneActivity activity = LookForActivity(engine_);
    const bool asked = probeRequested_ || engine_.GetClock().FrameCount() < faultFrame_;
    activity.moving = activity.moving || asked || pointer_.HasPending();
    if (const Dunmoor::GameAds* ads = Dunmoor::GameAds::Find(engine_)) {
        const Dunmoor::TestAdScreen* screen = ads->Screen();
        activity.moving = activity.moving || (screen && screen->FullScreenAd() == TestAdType::Rewarded);
        // The earliest timer wins, whether it is the scene's or the ads'.
        activity.secondsToWake = std::min(activity.secondsToWake, ads->SecondsToNextSdkWork());
    }
    // The step after a sleep covers it whole, up to the timer it slept until; an hour stands for
    // a sleep with no timer.
    if (activity.Idle()) stepLimit_ = float(std::min(activity.secondsToWake, 3600.0)) + FrameTimer::kMaxFrameSeconds;
    return activity;
}

// Each holder gets its own copy and the last one takes the argument by move, so a new holder has
// to be added above that line. The ads objects are looked up at this moment; one created later is
// not told.
void FrontEnd::SetWakeUp(std::function<void()> wakeUp) {
    wakeUp_ = wakeUp;
    pointer_.SetWakeUp(wakeUp);
    if (auto* ads = engine_.FindService<AdsManager>()) ads->SetWakeUp(wakeUp);
    if (auto* ads = Dunmoor::GameAds::Find(engine_)) ads->SetWakeUp(std::move(wakeUp));
}

void FrontEnd::ReportLifecycle(AppLifecycle event) {
    // A failed frame leaves the game's state wherever the fault did: writing it could replace a good
    // save with a broken one, so the last save written before the fault is the one kept.
    if (Failed()) return;
    try {
        switch (event) {
            case AppLifecycle::Paused: engine_.NotifyApplicationPause(true); break;
            case AppLifecycle::Resumed: engine_.NotifyApplicationPause(false); break;
            case AppLifecycle::Hidden:
            case AppLifecycle::Shown: saves_.OnAppLifecycle(event); break;
            case AppLifecycle::Quitting: engine_.NotifyApplicationQuit(); break;
        }
    } catch (const std::exception& e) {
        failure_ = e.what();
    } catch (...) {
        failure_ = "unknown error";
    }
    // The early return above means a failure seen here came from this very event, so it is logged
    // once.
    if (Failed()) Debug::LogError("the app's " + std::string(LifecycleName(event)) + " report failed: " + failure_);
}

void FrontEnd::StepEngine(int width, int height) {
    const float elapsed = timer_.Tick(stepLimit_);
    // The longer allowance is good for one step. If another frame follows without a call to
    // Activity, the usual cap applies again.
    stepLimit_ = FrameTimer::kMaxFrameSeconds;
    const PointerFrame snapshot = pointer_.Collect(float(width), float(height));  // drained even after a failure
    if (Failed()) return;
    tally_.presses += snapshot.primaryPressed ? 1 : 0;
    tally_.releases += snapshot.primaryReleased ? 1 : 0;
    for (int32_t i = 0; i < snapshot.touchCount; ++i) {
        const TouchPhase phase = snapshot.touches[size_t(i)].phase;
        tally_.touchesBegan += phase == TouchPhase::Began ? 1 : 0;
        // A cancelled touch counts as ended, so that began and ended can balance once no finger is
        // down.
        tally_.touchesEnded += phase == TouchPhase::Ended || phase == TouchPhase::Cancelled ? 1 : 0;
    }
    // Stored before the engine runs, so the error screen and Status show the input of the frame
    // that failed; later frames return before reaching this.
    tally_.last = snapshot;
    try {
        // Input goes in before the step, so that the step sees this frame's snapshot and not the
        // previous one.
        engine_.Input().Feed(snapshot);
        engine_.Step(elapsed);
    } catch (const std::exception& e) {
        failure_ = e.what();
    } catch (...) {
        failure_ = "unknown error";
    }
    if (Failed()) Debug::LogError("frame " + std::to_string(engine_.GetClock().FrameCount()) + " failed: " + failure_);
}

std::string FrontEnd::PointerLine() const {
    const PointerFrame& last = tally_.last;
    // Touches take precedence over the mouse, and only the first is shown.
    if (last.touchCount > 0) return "touch at " + Pixels(last.touches[0].position);
    if (last.primaryHeld) return "mouse down at " + Pixels(last.mousePosition);
    return "tap or swipe anywhere";
}

std::string FrontEnd::GameLine() {
    const Dunmoor::GameController* flow = Dunmoor::GameController::Find(engine_);
    if (!flow || !flow->levelIndexSave) return "starting";
    // The stored index counts from zero: index 0 is shown as level 1.
    return "level " + std::to_string(Dunmoor::GameController::CurrentLevelIndex(engine_) + 1) + " \u00B7 " +
           std::string(Dunmoor::GamePhase(engine_));
}

void FrontEnd::DrawGame(int width, int height) {
    try {
        // Without a router the span is empty, and the scene is drawn with no pages over it.
        const Dunmoor::GamePages& pages = scene_.Objects().pages;
        const std::span<Canvas* const> canvases =
            pages.router ? std::span<Canvas* const>(pages.router->canvases) : std::span<Canvas* const>();
        renderer_.Draw(engine_, canvases, width, height);
    } catch (const std::exception& e) {
        failure_ = e.what();
    } catch (...) {
        failure_ = "unknown error";
    }
    if (Failed())
        Debug::LogError("drawing frame " + std::to_string(engine_.GetClock().FrameCount()) + " failed: " + failure_);
}

void FrontEnd::Frame(int width, int height) {
    width_ = width;
    height_ = height;
    StepEngine(width, height);
    // Failed is asked again after drawing, since DrawGame can fail too. Either fault falls through
    // to the error screen within the same frame.
    if (!Failed()) DrawGame(width, height);
    if (!Failed()) {
        FinishFrame(width, height, renderer_.ScreenBackground());
        return;
    }

    StatusLines lines;
    lines.frame = engine_.GetClock().FrameCount();
    lines.gameSeconds = engine_.GetClock().TimePrecise();
    lines.game = GameLine();
    lines.pointer = PointerLine();
    lines.renderer = platformName_ + " \u00B7 " + ShortGlVersion(glVersion_);
    lines.failure = failure_;
    // A drawing that threw may have left its off-screen image bound: the error goes to the screen.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    screen_.Draw(width, height, lines);
    FinishFrame(width, height, StatusScreen::Background(true));
}

void FrontEnd::FinishFrame(int width, int height, Color background) {
    if (probeRequested_) {
        // Read here, before the caller swaps buffers, because the back buffer's contents are not
        // dependable after a swap.
        probedPixels_ = CountPixelsUnlike(ReadFrame(width, height), background);
        probeRequested_ = false;
    }
    // Error screens count as well, so a run limited to a number of frames still ends after a
    // failure.
    ++framesDrawn_;
}

Json FrontEnd::Status() {
    // Built field by field: a nested initializer list of JSON values costs several times the code.
    const PointerFrame& last = tally_.last;
    Json touches = Json::array();
    for (int32_t i = 0; i < last.touchCount; ++i) {
        const Touch& t = last.touches[size_t(i)];
        Json& touch = touches.emplace_back(Json::object());
        touch["id"] = t.fingerId;
        touch["phase"] = int32_t(t.phase);
        touch["x"] = t.position.x;
        touch["y"] = t.position.y;
    }
    Json status = Json::object();
    status["platform"] = platformName_;
    status["gl"] = glVersion_;
    status["framesDrawn"] = framesDrawn_;
    status["engineFrames"] = engine_.GetClock().FrameCount();
    status["gameTime"] = engine_.GetClock().TimePrecise();
    status["framebuffer"] = Json::array({width_, height_});
    status["failure"] = failure_.empty() ? Json(nullptr) : Json(failure_);
    // This reference is last used before the next key is added to status, so it need not survive
    // the object growing.
    Json& pointer = status["pointer"];
    pointer["presses"] = tally_.presses;
    pointer["releases"] = tally_.releases;
    pointer["touchesBegan"] = tally_.touchesBegan;
    pointer["touchesEnded"] = tally_.touchesEnded;
    pointer["held"] = last.primaryHeld;
    pointer["mouse"] = Json::array({last.mousePosition.x, last.mousePosition.y});
    pointer["touches"] = std::move(touches);
    status["probedPixels"] = probedPixels_;
    // After a failure the game may be half changed, so its state is reported as null and not read.
    status["game"] = Failed() ? Json(nullptr) : Dunmoor::GameState(engine_);
    Json& save = status["save"];
    save["loaded"] = LoadStatusName(saves_.Activity().loaded);
    save["loadedGameTime"] = saves_.Activity().loadedGameTime;
    save["writes"] = saves_.Activity().writes;
    save["writtenGameTime"] = saves_.Activity().writtenGameTime;
    return status;
}

}  // namespace Kelvane::App
