/*
 * Play appends a voice to the record, and later calls find it by id and change its flags. An id
 * that was dropped or cleared is no longer found, so SetLooping and Stop do nothing and IsPlaying
 * answers false. A full record loses half its entries at once, which keeps the trimming rare.
 */
#include "platform/framework/audio/silent_audio_backend.h"

#include <algorithm>

namespace Kelvane {

uint32_t SilentAudioBackend::Play(const AudioClip& clip, float volume, float pitch) {
    const uint32_t id = nextId_++;
    if (played_.size() >= kRecordLimit) DropOldestVoices();
    played_.push_back({id, clip.name, volume, pitch, false, false});
    return id;
}

void SilentAudioBackend::Vibrate(int32_t milliseconds) {
    if (vibrations_.size() >= kRecordLimit)
        vibrations_.erase(vibrations_.begin(), vibrations_.begin() + kRecordLimit / 2);
    vibrations_.push_back(milliseconds);
}

// Makes room for half the limit: finished and one-shot voices go first, oldest first; a looping
// voice still playing goes only when nothing else is left to drop.
void SilentAudioBackend::DropOldestVoices() {
    size_t toDrop = kRecordLimit / 2;
    // A one-shot counts as finished here, although IsPlaying reports it as playing until it is
    // stopped.
    const auto finished = [](const Voice& v) { return v.stopped || !v.looping; };
    std::vector<Voice> kept;
    kept.reserve(played_.size());
    for (Voice& voice : played_) {
        if (toDrop > 0 && finished(voice)) --toDrop;
        else kept.push_back(std::move(voice));
    }
    // With 1024 voices, 300 of them finished, the loop leaves toDrop at 212, so the 212 oldest
    // looping voices go too and 512 remain.
    if (toDrop > 0) kept.erase(kept.begin(), kept.begin() + std::min(toDrop, kept.size()));
    played_ = std::move(kept);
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

// The id counter runs on, so an old id does not match the next voice played.
void SilentAudioBackend::Clear() {
    played_.clear();
    vibrations_.clear();
}

}  // namespace Kelvane
