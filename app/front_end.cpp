#include "app/front_end.h"

#include <exception>

#include "app/frame_fault.h"
#include "app/render/frame_readback.h"
#include "app/render/gl.h"
#include "platform/engine/debug_log.h"

namespace Kelvane::App {
namespace {

std::string ShortGlVersion(const std::string& version) {
    const size_t bracket = version.find(" (");  // WebGL appends "(WebGL 2.0 (OpenGL ES 3.0 Chromium))"
    return bracket == std::string::npos ? version : version.substr(0, bracket);
}

std::string Pixels(Vec2 position) {
    return std::to_string(int(position.x)) + ", " + std::to_string(int(position.y));
}

}  // namespace

FrontEnd::FrontEnd(std::string platformName, std::vector<unsigned char> fontData)
    : platformName_(std::move(platformName)), screen_(std::move(fontData)) {}

bool FrontEnd::Start(std::string& error) {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    glVersion_ = version != nullptr ? version : "unknown GL";
    if (!screen_.Start(error)) return false;
    Debug::Log("Dunmoor " + platformName_ + " front end running on " + glVersion_);
    return true;
}

void FrontEnd::FailAtFrame(uint64_t frame) {
    engine_.CreateObject("Frame fault").AddComponent<FrameFault>(frame);
}

void FrontEnd::StepEngine(int width, int height) {
    const float elapsed = timer_.Tick();
    const PointerFrame snapshot = pointer_.Collect(float(width), float(height));  // drained even after a failure
    if (Failed()) return;
    tally_.presses += snapshot.primaryPressed ? 1 : 0;
    tally_.releases += snapshot.primaryReleased ? 1 : 0;
    for (int32_t i = 0; i < snapshot.touchCount; ++i) {
        const TouchPhase phase = snapshot.touches[size_t(i)].phase;
        tally_.touchesBegan += phase == TouchPhase::Began ? 1 : 0;
        tally_.touchesEnded += phase == TouchPhase::Ended || phase == TouchPhase::Cancelled ? 1 : 0;
    }
    tally_.last = snapshot;
    try {
        engine_.GetInput().Feed(snapshot);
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
    if (last.touchCount > 0) return "touch at " + Pixels(last.touches[0].position);
    if (last.primaryHeld) return "mouse down at " + Pixels(last.mousePosition);
    return "tap or swipe anywhere";
}

void FrontEnd::Frame(int width, int height) {
    width_ = width;
    height_ = height;
    StepEngine(width, height);

    StatusLines lines;
    lines.frame = engine_.GetClock().FrameCount();
    lines.gameSeconds = engine_.GetClock().TimePrecise();
    lines.pointer = PointerLine();
    lines.renderer = platformName_ + " \u00B7 " + ShortGlVersion(glVersion_);
    lines.failure = failure_;
    screen_.Draw(width, height, lines);

    if (probeRequested_) {
        probedPixels_ = CountPixelsUnlike(ReadFrame(width, height), StatusScreen::Background(Failed()));
        probeRequested_ = false;
    }
    ++framesDrawn_;
}

nlohmann::json FrontEnd::Status() const {
    const PointerFrame& last = tally_.last;
    nlohmann::json touches = nlohmann::json::array();
    for (int32_t i = 0; i < last.touchCount; ++i) {
        const Touch& t = last.touches[size_t(i)];
        touches.push_back({{"id", t.fingerId}, {"phase", int32_t(t.phase)}, {"x", t.position.x}, {"y", t.position.y}});
    }
    return {
        {"platform", platformName_},
        {"gl", glVersion_},
        {"framesDrawn", framesDrawn_},
        {"engineFrames", engine_.GetClock().FrameCount()},
        {"gameTime", engine_.GetClock().TimePrecise()},
        {"framebuffer", {width_, height_}},
        {"failure", failure_.empty() ? nlohmann::json(nullptr) : nlohmann::json(failure_)},
        {"pointer",
         {{"presses", tally_.presses},
          {"releases", tally_.releases},
          {"touchesBegan", tally_.touchesBegan},
          {"touchesEnded", tally_.touchesEnded},
          {"held", last.primaryHeld},
          {"mouse", {last.mousePosition.x, last.mousePosition.y}},
          {"touches", touches}}},
        {"probedPixels", probedPixels_},
    };
}

}  // namespace Kelvane::App
