/*
 * Gives each clip name a device buffer when it opens, then plays buffers through a fixed set of
 * sources. Play gets a source and a voice id from the pool; the later calls ask the pool which
 * source that id still holds and leave the device alone when it holds none. Pool slots are
 * positions in sources_, so both must have the same length.
 */
#include "app/audio/openal_audio_backend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>

#include "app/audio/browser_audio.h"
#include "app/audio/clip_synthesis.h"
#include "app/audio/quiet_device_open.h"
#include "platform/framework/audio/silent_audio_backend.h"

namespace Kelvane::App {

struct OpenAlAudioBackend::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;

    // The context is let go before it is destroyed, and the device closes last because it can't
    // close with a context on it. Either pointer may be null when Open gives up half way.
    ~Device() {
        if (context) {
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }
};

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::Open(const std::map<std::string, PcmClip>& clips) {
    auto device = std::make_unique<Device>();
    device->device = OpenDefaultDeviceQuietly();
    if (!device->device) return nullptr;
    device->context = alcCreateContext(device->device, nullptr);
    if (!device->context || alcMakeContextCurrent(device->context) != ALC_TRUE) return nullptr;

    std::unique_ptr<OpenAlAudioBackend> backend(new OpenAlAudioBackend(std::move(device)));
    // AL keeps an error until it is read, so an older one is cleared here and the check below
    // speaks for alGenSources alone.
    alGetError();
    backend->sources_.resize(kSourceCount);
    alGenSources(ALsizei(kSourceCount), backend->sources_.data());
    if (alGetError() != AL_NO_ERROR) {
        // No sources were made, so the destructor must not find names to stop and delete.
        backend->sources_.clear();
        return nullptr;
    }
    for (const auto& [name, clip] : clips) {
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        // The size is in bytes: 8820 samples, 0.2 s at 44100 Hz, make 17640.
        alBufferData(buffer, AL_FORMAT_MONO16, clip.samples.data(), ALsizei(clip.samples.size() * sizeof(int16_t)),
                     clip.sampleRate);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            continue;  // that clip plays nothing; the others still do
        }
        backend->buffers_[name] = buffer;
    }
    return backend;
}

OpenAlAudioBackend::OpenAlAudioBackend(std::unique_ptr<Device> device) : device_(std::move(device)) {}

// Sources go before buffers, since AL refuses to delete a buffer that a source still uses. device_
// is destroyed after this body, so the context is still there for these calls.
OpenAlAudioBackend::~OpenAlAudioBackend() {
    if (!sources_.empty()) {
        for (ALuint source : sources_) alSourceStop(source);
        alDeleteSources(ALsizei(sources_.size()), sources_.data());
    }
    for (const auto& [name, buffer] : buffers_) alDeleteBuffers(1, &buffer);
}

float OpenAlAudioBackend::SourcePitch(float requested) {
    return requested > 0.0f && std::isfinite(requested) ? requested : 1.0f;
}

float OpenAlAudioBackend::SourceGain(float requested) {
    return std::isfinite(requested) ? std::clamp(requested, 0.0f, 1.0f) : 0.0f;
}

uint32_t OpenAlAudioBackend::Play(const AudioClip& clip, float volume, float pitch) {
    const auto buffer = buffers_.find(clip.name);
    if (buffer == buffers_.end()) return 0;
    // A source whose sound has ended counts as free, so one-shots need no Stop to be reused.
    const VoicePool::Claim claim = pool_.Acquire([this](size_t source) {
        ALint state = AL_STOPPED;
        alGetSourcei(sources_[source], AL_SOURCE_STATE, &state);
        return state != AL_PLAYING && state != AL_PAUSED;
    });
    const ALuint source = sources_[claim.source];
    // The source may still be sounding for the voice it was taken from, and AL won't change the
    // buffer of a playing source. Looping is reset because a source keeps its settings between
    // uses.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, ALint(buffer->second));
    alSourcei(source, AL_LOOPING, AL_FALSE);
    alSourcef(source, AL_GAIN, SourceGain(volume));
    alSourcef(source, AL_PITCH, SourcePitch(pitch));
    alSourcePlay(source);
    return claim.voice;
}

void OpenAlAudioBackend::SetLooping(uint32_t voice, bool looping) {
    const std::optional<size_t> source = pool_.Find(voice);
    if (!source) return;
    // The pool has to know as well, because it spares loops when it picks a source to take.
    pool_.SetLooping(voice, looping);
    alSourcei(sources_[*source], AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
}

void OpenAlAudioBackend::Stop(uint32_t voice) {
    const std::optional<size_t> source = pool_.Find(voice);
    if (!source) return;
    alSourceStop(sources_[*source]);
    pool_.Release(voice);
}

bool OpenAlAudioBackend::IsPlaying(uint32_t voice) const {
    const std::optional<size_t> source = pool_.Find(voice);
    if (!source) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(sources_[*source], AL_SOURCE_STATE, &state);
    // A suspended browser context holds its sources at the start: they are waiting to play, not done.
    return state == AL_PLAYING || state == AL_PAUSED || state == AL_INITIAL;
}

void OpenAlAudioBackend::SetMasterVolume(float volume) { alListenerf(AL_GAIN, SourceGain(volume)); }

void OpenAlAudioBackend::Vibrate(int32_t milliseconds) {
    if (milliseconds > 0) VibrateDevice(milliseconds);
}

float OpenAlAudioBackend::PlayingPitch(uint32_t voice) const {
    const std::optional<size_t> source = pool_.Find(voice);
    ALfloat pitch = 0.0f;
    if (source) alGetSourcef(sources_[*source], AL_PITCH, &pitch);
    return pitch;
}

float OpenAlAudioBackend::PlayingGain(uint32_t voice) const {
    const std::optional<size_t> source = pool_.Find(voice);
    ALfloat gain = 0.0f;
    if (source) alGetSourcef(sources_[*source], AL_GAIN, &gain);
    return gain;
}

std::unique_ptr<AudioBackend> CreateAppAudioBackend() {
    if (std::unique_ptr<OpenAlAudioBackend> backend = OpenAlAudioBackend::Open(SynthesiseGameClips())) {
        // This waits for Open's context: with none to look at, the first gesture would count audio
        // as running and remove the listeners.
        ResumeAudioOnFirstGesture();
        return backend;
    }
    return std::make_unique<SilentAudioBackend>();
}

}  // namespace Kelvane::App
