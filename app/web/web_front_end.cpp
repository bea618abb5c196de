#include "app/web/web_front_end.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include <emscripten/console.h>
#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include "app/audio/openal_audio_backend.h"
#include "app/web/touch_input.h"
#include "platform/framework/audio/audio_service.h"
#include "platform/sdk/simulated_mediation_sdk.h"

namespace Kelvane::App {
namespace {

constexpr const char* kSaveFolder = "/save";
constexpr int kInitialWidth = 540;
constexpr int kInitialHeight = 960;
// Beyond 2 device pixels per CSS pixel the text gains little and phones pay in fill rate.
constexpr double kMaxPixelRatio = 2.0;

}  // namespace

// JavaScript bodies below: clang-format would break `===` apart.
// clang-format off
// Whether pre.js mounted the save folder on IndexedDB before main (the save store writes there).
EM_JS(int, SaveFolderOnIndexedDb, (), {
    try {
        return FS.lookupPath('/save').node.mount.type === IDBFS ? 1 : 0;
    } catch (e) {
        return 0;
    }
});

// After each write of the save file: pre.js keeps its local copy at once and starts the copy of /save to
// IndexedDB (one copy at a time, none lost).
EM_JS(void, SaveFileWritten, (const char* path), { Module['dunmoorSaveWritten'](UTF8ToString(path)); });
// Copies /save to IndexedDB as it is.
EM_JS(void, SyncSaveFolder, (), { Module['dunmoorSyncSaveFolder'](); });
// pre.js's account of the copies: completed copies to IndexedDB, whether the last attempt worked, and
// where start-up took the save file from (0 nowhere, 1 IndexedDB, 2 the local copy).
EM_JS(int, SaveFolderSyncs, (), { return Module['dunmoorSaveStorage']()['copied']; });
EM_JS(int, IndexedDbWorks, (), { return Module['dunmoorSaveStorage']()['indexedDb'] ? 1 : 0; });
EM_JS(int, SaveLoadedFrom, (), {
    return ['none', 'indexeddb', 'local'].indexOf(Module['dunmoorSaveStorage']()['loadedFrom']);
});

// Sets the canvas's backbuffer size through emscripten's Browser, whose resize listeners tell GLFW (its window
// and framebuffer sizes and callbacks). glfwSetWindowSize is not used: emscripten's GLFW takes a window the
// size of the screen for a request to go fullscreen, which a page that fills the screen at a pixel ratio of 1
// would then make every frame (refused without a user gesture, granted at the first tap).
EM_JS(void, SetCanvasBackbufferSize, (int width, int height), { Module['setCanvasSize'](width, height); });

// Developer mode: the page's address asks for it with ?dev=1.
EM_JS(int, DeveloperModeRequested, (), {
    try {
        return new URLSearchParams(location.search).get('dev') === '1' ? 1 : 0;
    } catch (e) {
        return 0;
    }
});

// The test ad network's mode, asked for with ?ads=MODE and honoured in developer mode only,
// written into `out` (empty otherwise: the ads content's default).
EM_JS(void, RequestedAdsMode, (char* out, int size), {
    var mode = "";
    try {
        var query = new URLSearchParams(location.search);
        if (query.get("dev") === "1") mode = query.get("ads") || "";
    } catch (e) {
    }
    stringToUTF8(mode, out, size);
});

// pagehide and pageshow have no html5 callbacks: the listeners call the exported functions of main.cpp.
EM_JS(void, ListenForPageLifecycle, (), {
    addEventListener('pagehide', function(event) { _dunmoor_page_hidden(event.persisted ? 1 : 0); });
    addEventListener('pageshow', function(event) { _dunmoor_page_shown(event.persisted ? 1 : 0); });
});
// clang-format on

namespace {

SaveStoreOptions WebSaves() {
    SaveStoreOptions saves;
    saves.folder = kSaveFolder;
    saves.afterWrite = [file = (std::filesystem::path(kSaveFolder) / SaveStore::kFileName).string()] {
        SaveFileWritten(file.c_str());
    };
    return saves;
}

Dunmoor::GameSceneOptions WebScene() {
    Dunmoor::GameSceneOptions scene;
    scene.screenSize = {float(kInitialWidth), float(kInitialHeight)};
    scene.developerMode = DeveloperModeRequested() != 0;
    // No threads here: the SDK's reports run on the main thread, advanced by the frames.
    scene.ads = Dunmoor::GameAdsOptions{};
    char mode[16] = {};
    RequestedAdsMode(mode, int(sizeof mode));
    if (IsSimulatedSdkMode(mode)) scene.ads->mode = mode;
    else if (mode[0] != '\0')
        emscripten_console_warn(("dunmoor: ?ads=" + std::string(mode) + " is not one of " +
                                 std::string(kSimulatedSdkModes) + "; the default serves")
                                    .c_str());
    return scene;
}

}  // namespace

WebFrontEnd::WebFrontEnd(std::vector<unsigned char> fontData)
    : frontEnd_("web", std::move(fontData), WebSaves(), WebScene()) {}

bool WebFrontEnd::Start(std::string& error) {
    if (!window_.Open(kInitialWidth, kInitialHeight, "Dunmoor", frontEnd_.Pointer(), error)) return false;
    FitCanvas();
    // The scene starts silent; Web Audio takes over, running from the player's first touch or click.
    AudioService::Of(frontEnd_.GetEngine()).SetBackend(CreateAppAudioBackend());
    if (!frontEnd_.Start(error)) return false;
    ListenForTouches(frontEnd_.Pointer());
    ListenForKeys(frontEnd_.Pointer());
    emscripten_set_visibilitychange_callback(this, EM_FALSE, &WebFrontEnd::OnVisibilityChange);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, &WebFrontEnd::OnResize);
    ListenForPageLifecycle();
    frontEnd_.SetWakeUp([this] { Resume(); });  // no threads here: always on the main thread
    // 0: the browser's animation frames, paced to the display.
    emscripten_set_main_loop_arg(&WebFrontEnd::RunFrame, this, 0, EM_FALSE);
    return true;
}

void WebFrontEnd::PauseWhileIdle() {
    const SceneActivity activity = frontEnd_.Activity();
    if (activity.moving) return;
    emscripten_pause_main_loop();
    paused_ = true;
    if (activity.secondsToWake != SceneActivity::kNever)
        wakeTimer_ = emscripten_set_timeout(&WebFrontEnd::OnWakeTimer, activity.secondsToWake * 1000.0, this);
}

void WebFrontEnd::Resume() {
    if (!paused_) return;
    paused_ = false;
    if (wakeTimer_ != 0) emscripten_clear_timeout(wakeTimer_);
    wakeTimer_ = 0;
    emscripten_resume_main_loop();
}

void WebFrontEnd::OnWakeTimer(void* self) {
    auto& web = *static_cast<WebFrontEnd*>(self);
    web.wakeTimer_ = 0;
    web.Resume();
}

EM_BOOL WebFrontEnd::OnResize(int, const EmscriptenUiEvent*, void* self) {
    static_cast<WebFrontEnd*>(self)->Resume();  // the next frame fits the canvas
    return EM_FALSE;
}

EM_BOOL WebFrontEnd::OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
    // Hidden is the moment to write: a copy to IndexedDB started later, in pagehide, never completes.
    FrontEnd& frontEnd = static_cast<WebFrontEnd*>(self)->frontEnd_;
    if (event->hidden == EM_FALSE) {
        frontEnd.ReportLifecycle(AppLifecycle::Shown);
        static_cast<WebFrontEnd*>(self)->Resume();
        return EM_FALSE;
    }
    const int32_t writes = frontEnd.SaveActivity().writes;
    frontEnd.ReportLifecycle(AppLifecycle::Hidden);
    // A write copies itself; without one (saving off, or after a failure) whatever the folder holds is
    // copied now, in case an earlier copy failed.
    if (frontEnd.SaveActivity().writes == writes) SyncSaveFolder();
    return EM_FALSE;
}

void WebFrontEnd::PageHidden(bool mayComeBack) {
    frontEnd_.ReportLifecycle(mayComeBack ? AppLifecycle::Paused : AppLifecycle::Quitting);
}

void WebFrontEnd::PageShown(bool cameBack) {
    if (cameBack) frontEnd_.ReportLifecycle(AppLifecycle::Resumed);
}

void WebFrontEnd::FitCanvas() {
    double cssWidth = 0.0, cssHeight = 0.0;
    if (emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS) return;
    const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, kMaxPixelRatio);
    const int width = std::max(1, int(std::lround(cssWidth * ratio)));
    const int height = std::max(1, int(std::lround(cssHeight * ratio)));
    int current = 0, currentHeight = 0;
    window_.FramebufferSize(current, currentHeight);
    if (width != current || height != currentHeight) SetCanvasBackbufferSize(width, height);
}

void WebFrontEnd::RunFrame(void* self) { static_cast<WebFrontEnd*>(self)->Frame(); }

void WebFrontEnd::Frame() {
    FitCanvas();
    int width = 0, height = 0;
    window_.FramebufferSize(width, height);
    frontEnd_.Frame(width, height);
    PauseWhileIdle();
}

const std::string& WebFrontEnd::Status() {
    Json status = frontEnd_.Status();
    // "local": IndexedDB fails in this browser mode, and only the local copy keeps the save.
    status["saveFolder"] = SaveFolderOnIndexedDb() == 0 ? "missing" : IndexedDbWorks() != 0 ? "indexeddb" : "local";
    status["save"]["synced"] = SaveFolderSyncs();
    static constexpr const char* kLoadedFrom[] = {"none", "indexeddb", "local"};
    status["save"]["loadedFrom"] = kLoadedFrom[std::clamp(SaveLoadedFrom(), 0, 2)];
    status_ = status.dump();
    return status_;
}

}  // namespace Kelvane::App
