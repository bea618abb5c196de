#include "platform/framework/audio/audio_service.h"

#include <utility>

#include "platform/framework/audio/silent_audio_backend.h"

namespace Kelvane {

AudioService::AudioService(AudioSettings settings, std::unique_ptr<AudioBackend> backend)
    : settings_(std::move(settings)) {
    SetBackend(std::move(backend));
    instance = this;
}

AudioService::~AudioService() {
    if (instance == this) instance = nullptr;
}

AudioService& AudioService::Of(Engine& engine) {
    if (AudioService* service = engine.FindService<AudioService>()) return *service;
    return engine.AddService<AudioService>();
}

void AudioService::SetBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
    ++backendGeneration_;  // voices of the old backend are gone
    backend_->SetMasterVolume(soundEnabled_ ? 1.0f : 0.0f);
}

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

AudioHandle AudioService::PlaySound(SoundRole role, float volume, float pitch) {
    return PlaySound(Clip(role), volume, pitch);
}

void AudioService::SetSoundEnabled(bool enabled) {
    if (soundEnabled_ == enabled) return;
    soundEnabled_ = enabled;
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
