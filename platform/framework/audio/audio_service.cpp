/*
 * Sound requests pass through the service to the backend it owns, and the caller gets back a
 * handle holding the voice id and the backend generation of that moment. Calls on a handle return
 * through BackendFor, which gives the backend only while the two generations match, so a voice id
 * from before a swap cannot reach the new backend. Handles keep a plain pointer to the service and
 * must not be used after it is destroyed.
 */
#include "platform/framework/audio/audio_service.h"

#include <stdexcept>
#include <utility>

#include "platform/framework/audio/silent_audio_backend.h"

namespace Kelvane {

AudioService::AudioService(std::unique_ptr<AudioBackend> backend, AudioSettings settings)
    : settings_(std::move(settings)) {
    // Shares the null check and the volume set-up with later swaps. The generation goes from 1 to
    // 2 here.
    SetBackend(std::move(backend));
}

AudioService& AudioService::Install(Engine& engine, std::unique_ptr<AudioBackend> backend, AudioSettings settings) {
    if (!backend) throw std::logic_error("AudioService needs a backend: install a silent one if none should play");
    // A second one would never be found, and whoever installed it would play into nothing.
    if (engine.FindService<AudioService>()) throw std::logic_error("AudioService is already installed on this engine");
    return engine.AddService<AudioService>(std::move(backend), std::move(settings));
}

AudioService& AudioService::InstallSilent(Engine& engine, AudioSettings settings) {
    return Install(engine, std::make_unique<SilentAudioBackend>(), std::move(settings));
}

AudioService& AudioService::Of(Engine& engine) {
    if (AudioService* service = engine.FindService<AudioService>()) return *service;
    throw std::logic_error(
        "AudioService is not installed on this engine: the front end installs one with its backend "
        "(AudioService::Install), tests and headless runs a silent one (AudioService::InstallSilent)");
}

void AudioService::SetBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) throw std::logic_error("AudioService needs a backend: install a silent one if none should play");
    backend_ = std::move(backend);
    ++backendGeneration_;  // voices of the old backend are gone
    // Without this, a backend swapped in while the sound is off would play at its own volume.
    backend_->SetMasterVolume(soundEnabled_ ? 1.0f : 0.0f);
}

// Null when another kind of backend is in use, so the result needs a test.
SilentAudioBackend* AudioService::Recorder() { return dynamic_cast<SilentAudioBackend*>(backend_.get()); }

AudioHandle AudioService::PlaySound(const AudioClip& clip, float volume, float pitch) {
    if (clip.name.empty()) return {};
    const uint32_t voice = backend_->Play(clip, volume, pitch);
    if (voice == 0) return {};
    return AudioHandle(this, voice, backendGeneration_);
}

AudioHandle AudioService::PlaySound(const AudioClip* clip, float volume, float pitch) {
    return clip ? PlaySound(*clip, volume, pitch) : AudioHandle{};
}

void AudioService::SetSoundEnabled(bool enabled) {
    if (soundEnabled_ == enabled) return;
    soundEnabled_ = enabled;
    // Set before the event is raised, so listeners find the switch and the backend already in
    // agreement.
    backend_->SetMasterVolume(enabled ? 1.0f : 0.0f);
    OnSwitchesChanged.Invoke();
}

void AudioService::SetVibrationEnabled(bool enabled) {
    if (vibrationEnabled_ == enabled) return;
    vibrationEnabled_ = enabled;
    OnSwitchesChanged.Invoke();
}

void AudioService::Vibrate(int32_t milliseconds) {
    if (milliseconds > 0) backend_->Vibrate(milliseconds);
}

AudioBackend* AudioService::BackendFor(const AudioHandle& handle) const {
    return handle.backendGeneration_ == backendGeneration_ ? backend_.get() : nullptr;
}

// ---- AudioHandle ----

bool AudioHandle::IsValid() const { return service_ && service_->BackendFor(*this); }

// IsValid stays true after a sound has ended; this one also asks the backend about the voice.
bool AudioHandle::IsPlaying() const {
    AudioBackend* backend = service_ ? service_->BackendFor(*this) : nullptr;
    return backend && backend->IsPlaying(voice_);
}

void AudioHandle::SetLoop(bool looping) {
    if (AudioBackend* backend = service_ ? service_->BackendFor(*this) : nullptr) backend->SetLooping(voice_, looping);
}

void AudioHandle::Stop() {
    if (AudioBackend* backend = service_ ? service_->BackendFor(*this) : nullptr) backend->Stop(voice_);
}

}  // namespace Kelvane
