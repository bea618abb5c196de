#pragma once
// Opens the default OpenAL device without a word where there is none. OpenAL Soft probes each of its
// drivers and ALSA prints its own complaints to stderr when a machine has no sound card (CI, Xvfb,
// containers): on Linux the device is only opened when a sound server or card could answer, and
// OpenAL Soft's log is off unless ALSOFT_LOGLEVEL asks for it. An explicit ALSOFT_DRIVERS (the null
// driver in tests) is always tried.
#include <AL/alc.h>

namespace Kelvane::App {

// The default device, or null when there is none.
ALCdevice* OpenDefaultDeviceQuietly();

}  // namespace Kelvane::App
