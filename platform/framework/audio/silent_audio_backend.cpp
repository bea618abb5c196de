#include "platform/framework/audio/silent_audio_backend.h"

#include <algorithm>

namespace Kelvane {

uint32_t SilentAudioBackend::Play(const AudioClip& clip, float volume, float pitch) {
    const uint32_t id = nextId_++;
    played_.push_back({id, clip.name, volume, pitch, false, false});
    return id;
}

SilentAudioBackend::Voice* SilentAudioBackend::Find(uint32_t voice) {
    auto it = std::find_if(played_.begin(), played_.end(), [&](const Voice& v) { return v.id == voice; });
    return it == played_.end() ? nullptr : &*it;
}

const SilentAudioBackend::Voice* SilentAudioBackend::Find(uint32_t voice) const {
    auto it = std::find_if(played_.begin(), played_.end(), [&](const Voice& v) { return v.id == voice; });
    return it == played_.end() ? nullptr : &*it;
}

void SilentAudioBackend::SetLooping(uint32_t voice, bool looping) {
    if (Voice* v = Find(voice)) v->looping = looping;
}

void SilentAudioBackend::Stop(uint32_t voice) {
    if (Voice* v = Find(voice)) v->stopped = true;
}

bool SilentAudioBackend::IsPlaying(uint32_t voice) const {
    const Voice* v = Find(voice);
    return v && !v->stopped;
}

void SilentAudioBackend::Clear() {
    played_.clear();
    vibrations_.clear();
}

}  // namespace Kelvane
