#pragma once
// The audio service: plays the game's clips and vibrates the phone, with the player's
// sound and vibration switches.
//
//   auto& audio = AudioService::Of(engine);
//   audio.PlaySound(SoundRole::Swipe, 0.8f, 1.0f);
//   AudioHandle cart = audio.PlaySound(SoundRole::CartMovement);
//   cart.SetLoop(true);  ...  cart.Stop();
//   if (audio.IsVibrationEnabled()) audio.Vibrate(audio.Settings().shortVibration);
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
    static inline AudioService* instance = nullptr;

    // Without a backend, the silent one records what is played.
    explicit AudioService(AudioSettings settings = {}, std::unique_ptr<AudioBackend> backend = nullptr);
    ~AudioService() override;
    AudioService(const AudioService&) = delete;
    AudioService& operator=(const AudioService&) = delete;

    // The engine's audio service, added (silent) on first use.
    static AudioService& Of(Engine& engine);

    const AudioSettings& Settings() const { return settings_; }
    void SetSettings(AudioSettings settings) { settings_ = std::move(settings); }
    const AudioClip& Clip(SoundRole role) const { return settings_.Sound(role); }

    AudioHandle PlaySound(const AudioClip& clip, float volume = 1.0f, float pitch = 1.0f);
    // An empty clip (an optional one left unset) plays nothing.
    AudioHandle PlaySound(const AudioClip* clip, float volume = 1.0f, float pitch = 1.0f);
    AudioHandle PlaySound(SoundRole role, float volume = 1.0f, float pitch = 1.0f);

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
