#pragma once
// What only a browser offers the audio backend: starting Web Audio after the player's first gesture,
// and the vibration interface. Natively both do nothing.
#include <cstdint>

namespace Kelvane::App {

// Browsers keep a page's audio suspended until the player touches, clicks or types: the first of
// these resumes every OpenAL context. Safe to call more than once.
void ResumeAudioOnFirstGesture();
// navigator.vibrate where the browser has it (most phones' browsers; not iOS Safari).
void VibrateDevice(int32_t milliseconds);

}  // namespace Kelvane::App
