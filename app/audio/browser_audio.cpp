#include "app/audio/browser_audio.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace Kelvane::App {

#ifdef __EMSCRIPTEN__
// JavaScript bodies below: clang-format would break `===` apart.
// clang-format off
// emscripten resumes on touchstart and mousedown, but iOS Safari lets audio start only from the end of
// a touch: every gesture event resumes, and the listeners leave once audio runs.
EM_JS(void, ListenForAudioGesture, (), {
    if (Module['dunmoorAudioGesture']) return;
    var events = ['touchstart', 'touchend', 'mousedown', 'pointerup', 'keydown'];
    var resume = function() {
        var running = true;
        if (typeof AL !== 'undefined' && AL.contexts) {
            for (var id in AL.contexts) {
                var context = AL.contexts[id];
                if (!context || !context.audioCtx) continue;
                if (context.audioCtx.state !== 'running') {
                    running = false;
                    context.audioCtx.resume().catch(function() {});
                }
            }
        }
        if (running) events.forEach(function(name) { document.removeEventListener(name, resume, true); });
    };
    Module['dunmoorAudioGesture'] = resume;
    events.forEach(function(name) { document.addEventListener(name, resume, true); });
});

EM_JS(void, VibrateInBrowser, (int milliseconds), {
    try {
        // Swipes never give the page user activation, and until a tap has, Chromium refuses every call
        // with a console error. Quoted names: the closure compiler knows neither.
        var activation = navigator['userActivation'];
        if (navigator.vibrate && (!activation || activation['hasBeenActive'])) navigator.vibrate(milliseconds);
    } catch (e) {
    }
});
// clang-format on

void ResumeAudioOnFirstGesture() { ListenForAudioGesture(); }
void VibrateDevice(int32_t milliseconds) { VibrateInBrowser(milliseconds); }
#else
void ResumeAudioOnFirstGesture() {}
void VibrateDevice(int32_t) {}
#endif

}  // namespace Kelvane::App
