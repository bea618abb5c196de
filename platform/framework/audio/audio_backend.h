#pragma once
// What actually makes sound and vibrates: the app layer's backend (OpenAL natively and in
// browsers), or the silent one that records what was asked of it.
#include <cstdint>

#include "platform/framework/audio/audio_clip.h"

namespace Kelvane {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Starts the clip; returns a voice id, 0 when nothing could be played.
    virtual uint32_t Play(const AudioClip& clip, float volume, float pitch) = 0;
    virtual void SetLooping(uint32_t voice, bool looping) = 0;
    virtual void Stop(uint32_t voice) = 0;
    virtual bool IsPlaying(uint32_t voice) const = 0;
    // 0 silences every voice, 1 is full volume.
    virtual void SetMasterVolume(float volume) = 0;
    virtual void Vibrate(int32_t milliseconds) = 0;
};

}  // namespace Kelvane
