/*
 * Looks on Linux for signs of a sound system in environment variables and known paths, and returns
 * null without calling OpenAL when it finds none; elsewhere it goes straight to the open. The
 * search only decides whether to try, so the open can still give null.
 */
#include "app/audio/quiet_device_open.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace Kelvane::App {
namespace {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// With an error_code, a path that can't be examined counts as absent instead of throwing.
bool Exists(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
}

// A PulseAudio (or PipeWire's PulseAudio) server, a JACK server or an ALSA card.
bool SoundCouldPlay() {
    if (IsSet("ALSOFT_DRIVERS") || IsSet("PULSE_SERVER")) return true;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime != '\0') {
        const std::filesystem::path folder(runtime);
        if (Exists(folder / "pulse" / "native") || Exists(folder / "pipewire-0")) return true;
    }
    return Exists("/dev/snd");
}
#endif

}  // namespace

ALCdevice* OpenDefaultDeviceQuietly() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    if (!SoundCouldPlay()) return nullptr;
    setenv("ALSOFT_LOGLEVEL", "0", 0);  // an explicit level wins
#endif
    return alcOpenDevice(nullptr);
}

}  // namespace Kelvane::App
