#pragma once
// The audio service: plays clips and vibrates the phone, with the player's sound and
// vibration switches. Which clip a sound of the game is belongs to the game; the service plays
// whatever clip it is given.
//
//   AudioService::Install(engine, std::move(backend));  // the front end, with its OpenAL backend
//   AudioService::InstallSilent(engine);                // tests and headless runs
//   auto& audio = AudioService::Of(engine);
//   audio.PlaySound(swipeClip, 0.8f, 1.0f);
//   AudioHandle cart = audio.PlaySound(cartClip);
//   cart.SetLoop(true);  ...  cart.Stop();
//   if (audio.IsVibrationEnabled()) audio.Vibrate(audio.ShortVibration());
//
// There is no implicit service: Of on an engine where none was installed throws, so that a
// front end that forgot its backend fails at once instead of playing silence. A silent
// service is one that was asked for.
//
// The sound switch silences everything through the backend's master volume (sounds still
// start, so a loop begun while muted is heard once the sound is back on). Vibrate does not
// look at the vibration switch: callers test it when they decide to vibrate.
#include <cstdint>
#include <memory>

#include "platform/engine/engine.h"
#include "platform/engine/multicast_event.h"
#include "platform/framework/audio/audio_backend.h"
#include "platform/framework/audio/audio_clip.h"
#include "platform/framework/audio/audio_handle.h"
#include "platform/framework/audio/audio_settings.h"

namespace Kelvane {

class SilentAudioBackend;

class AudioService : public EngineService {
public:
    // The backend is required (std::logic_error without one).
    explicit AudioService(std::unique_ptr<AudioBackend> backend, AudioSettings settings = {});
    AudioService(const AudioService&) = delete;
    AudioService& operator=(const AudioService&) = delete;

    // Adds the engine's audio service, playing through `backend` (once: std::logic_error when
    // there is one already).
    static AudioService& Install(Engine& engine, std::unique_ptr<AudioBackend> backend, AudioSettings settings = {});
    // Adds one whose backend records what is played (see Recorder).
    static AudioService& InstallSilent(Engine& engine, AudioSettings settings = {});
    // The engine's audio service; std::logic_error when none was installed.
    static AudioService& Of(Engine& engine);

    const AudioSettings& Settings() const { return settings_; }
    void SetSettings(AudioSettings settings) { settings_ = std::move(settings); }

    // A clip with no name plays nothing.
    AudioHandle PlaySound(const AudioClip& clip, float volume = 1.0f, float pitch = 1.0f);
    // Nor does an absent one (an optional clip left unset).
    AudioHandle PlaySound(const AudioClip* clip, float volume = 1.0f, float pitch = 1.0f);

    bool IsSoundEnabled() const { return soundEnabled_; }
    void SetSoundEnabled(bool enabled);
    bool IsVibrationEnabled() const { return vibrationEnabled_; }
    void SetVibrationEnabled(bool enabled);
    // Raised when either switch changes.
    MulticastEvent<> OnSwitchesChanged;

    void Vibrate(int32_t milliseconds);
    int32_t ShortVibration() const { return settings_.shortVibration; }
    int32_t LongVibration() const { return settings_.longVibration; }

    AudioBackend& Backend() { return *backend_; }
    // Handles of the old backend's voices go quiet. Required, as in the constructor.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    // The silent backend, when it is the one in use.
    SilentAudioBackend* Recorder();

private:
    friend class AudioHandle;
    AudioBackend* BackendFor(const AudioHandle& handle) const;

    AudioSettings settings_;
    std::unique_ptr<AudioBackend> backend_;
    uint32_t backendGeneration_ = 1;
    bool soundEnabled_ = true;
    bool vibrationEnabled_ = true;
};

}  // namespace Kelvane
