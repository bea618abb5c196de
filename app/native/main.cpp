// The native front end: a portrait GLFW window with an OpenGL ES 3.0 context through EGL, running the
// shared frame until the window closes (or for --frames N, writing --screenshot before the last swap).
// The save lives in the XDG data folder (or --save-dir); losing focus pauses the app, iconifying hides it
// and the end of the loop quits it, each of which writes the save. SIGTERM, SIGINT and SIGHUP end the
// loop as closing the window does (quit_signals.h).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <thread>

#include "app/audio/openal_audio_backend.h"
#include "app/file_bytes.h"
#include "app/frame_pacer.h"
#include "app/front_end.h"
#include "app/glfw_window.h"
#include "app/native/native_options.h"
#include "app/native/quit_signals.h"
#include "app/native/save_folder.h"
#include "app/render/frame_readback.h"
#include "platform/framework/audio/audio_service.h"

namespace {

constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;
// Distinct from other failures so that ./dev play can tell "no screen here" and open the web build instead.
constexpr int kExitNoDisplay = 3;
// GLFW refuses a wait of no time; a timer already due waits this long.
constexpr double kShortestWaitSeconds = 0.001;

bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

}  // namespace

int main(int argc, char** argv) {
    using namespace Kelvane::App;
    // Before any thread starts (the ads' worker, the audio's), so that every thread leaves the
    // signals to it.
    QuitSignals quitSignals;
    std::string error;
    const std::optional<NativeOptions> options =
        ParseNativeOptions(std::span<char* const>(argv + 1, size_t(argc - 1)), error);
    if (!options) {
        std::fprintf(stderr, "dunmoor: %s\n%s", error.c_str(), kNativeUsage);
        return 2;
    }
    if (options->help) {
        std::fputs(kNativeUsage, stdout);
        return 0;
    }
    if (!HasDisplay()) {
        std::fprintf(stderr,
                     "dunmoor: no display (neither DISPLAY nor WAYLAND_DISPLAY is set), so no window can "
                     "open. Play in a browser with ./dev web, or run under xvfb-run.\n");
        return kExitNoDisplay;
    }
    std::optional<std::vector<unsigned char>> font = ReadFileBytes(DUNMOOR_FONT_FILE);
    if (!font) {
        std::fprintf(stderr, "dunmoor: cannot read the font %s (Debian package fonts-comfortaa; ./dev setup)\n",
                     DUNMOOR_FONT_FILE);
        return 1;
    }

    Kelvane::SaveStoreOptions saves;
    saves.folder = options->saveDir.empty() ? DefaultSaveFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"))
                                            : std::filesystem::path(options->saveDir);
    if (saves.folder.empty()) {
        std::fprintf(stderr,
                     "dunmoor: neither XDG_DATA_HOME nor HOME names a folder: nothing is saved (--save-dir DIR "
                     "chooses one)\n");
    } else if (!CreateSaveFolder(saves.folder, error)) {
        // The store tries again at every write, and logs each failure.
        std::fprintf(stderr, "dunmoor: cannot create the save folder %s: %s\n", saves.folder.c_str(), error.c_str());
    }

    Kelvane::Dunmoor::GameSceneOptions scene;
    scene.screenSize = {float(kWindowWidth), float(kWindowHeight)};
    scene.developerMode = options->developerMode;
    // The test ads report from a worker thread, as a phone's SDK reports from its own.
    scene.ads = Kelvane::Dunmoor::GameAdsOptions{.mode = options->ads, .workerThread = true};
    FrontEnd frontEnd("native", std::move(*font), std::move(saves), std::move(scene));
    GlfwWindow window;  // after frontEnd: it closes first, and with it the callbacks into frontEnd
    if (!window.Open(kWindowWidth, kWindowHeight, "Dunmoor", frontEnd.Pointer(), error)) {
        std::fprintf(stderr, "dunmoor: cannot open a window: %s\n", error.c_str());
        return kExitNoDisplay;
    }
    window.ReportLifecycleTo([&frontEnd](Kelvane::AppLifecycle event) { frontEnd.ReportLifecycle(event); });
    // The scene starts silent; sound plays where the machine has an audio device.
    Kelvane::AudioService::Of(frontEnd.GetEngine()).SetBackend(CreateAppAudioBackend());
    if (!frontEnd.Start(error)) {
        std::fprintf(stderr, "dunmoor: %s\n", error.c_str());
        return 1;
    }
    if (options->failAtFrame > 0) frontEnd.FailAtFrame(uint64_t(options->failAtFrame));

    // Paced to the display, and to 60 frames a second where the driver ignores the swap interval.
    // While nothing moves the loop sleeps until input, a timer, or the SDK's thread wakes it; a
    // bounded run (--frames) draws every frame.
    glfwSwapInterval(1);
    frontEnd.SetWakeUp([] { glfwPostEmptyEvent(); });
    if (!quitSignals.Start([] { glfwPostEmptyEvent(); }))
        std::fprintf(stderr, "dunmoor: cannot take SIGTERM, SIGINT and SIGHUP; they are ignored\n");
    FramePacer pacer;
    Kelvane::SceneActivity activity{.moving = true};
    const bool bounded = options->frames > 0;
    int exitCode = 0;
    while (glfwWindowShouldClose(window.Handle()) == GLFW_FALSE && quitSignals.Received() == 0) {
        if (bounded || activity.moving) glfwPollEvents();
        else if (activity.secondsToWake == Kelvane::SceneActivity::kNever) glfwWaitEvents();
        else glfwWaitEventsTimeout(std::max(activity.secondsToWake, kShortestWaitSeconds));
        int width = 0, height = 0;
        window.FramebufferSize(width, height);
        frontEnd.Frame(width, height);
        const bool last = options->frames > 0 && int64_t(frontEnd.FramesDrawn()) >= options->frames;
        if (last && !options->screenshot.empty()) {
            if (WritePng(options->screenshot, ReadFrame(width, height))) {
                std::printf("dunmoor: screenshot %s (%dx%d)\n", options->screenshot.c_str(), width, height);
            } else {
                std::fprintf(stderr, "dunmoor: could not write %s\n", options->screenshot.c_str());
                exitCode = 1;
            }
        }
        glfwSwapBuffers(window.Handle());
        if (last || quitSignals.Received() != 0) break;
        activity = frontEnd.Activity();
        std::this_thread::sleep_until(pacer.NextFrameAt(FramePacer::Clock::now()));
    }
    frontEnd.SetWakeUp({});  // the SDK's thread stops posting before the window (and GLFW) goes
    quitSignals.Stop();      // and so does the signals' thread
    if (const int signal = quitSignals.Received(); signal != 0) {
        std::fprintf(stderr, "dunmoor: SIG%s: quitting\n", sigabbrev_np(signal));
        exitCode = 128 + signal;
    }
    // Closing the window, running out of --frames and a quit signal all end the app.
    frontEnd.ReportLifecycle(Kelvane::AppLifecycle::Quitting);
    if (frontEnd.Failed()) exitCode = 1;
    frontEnd.Release();  // GL objects go while the context is alive; the window closes after
    return exitCode;
}
