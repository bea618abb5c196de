/*
 * Keeps one slot per source and finds a voice by searching the slots for its id. Assign overwrites
 * a slot, after which the old id finds nothing, and numbers each start so that Oldest can compare
 * ages.
 */
#include "app/audio/voice_pool.h"

#include <stdexcept>

namespace Kelvane::App {

VoicePool::VoicePool(size_t sources) : slots_(sources) {
    if (sources == 0) throw std::logic_error("VoicePool needs at least one source");
}

size_t VoicePool::Oldest() const {
    std::optional<size_t> oneShot, loop;
    for (size_t i = 0; i < slots_.size(); ++i) {
        std::optional<size_t>& oldest = slots_[i].looping ? loop : oneShot;
        if (!oldest || slots_[i].startedAt < slots_[*oldest].startedAt) oldest = i;
    }
    // The constructor refuses an empty pool, so without a one-shot there is a loop. With a loop
    // started 1st and one-shots 3rd and 5th, the 3rd goes.
    return oneShot ? *oneShot : *loop;
}

VoicePool::Claim VoicePool::Assign(size_t source) {
    const uint32_t voice = nextVoice_++;
    if (nextVoice_ == 0) nextVoice_ = 1;  // 0 means "nothing played"
    slots_[source] = Slot{voice, ++starts_, false};
    return {source, voice};
}

std::optional<size_t> VoicePool::Find(uint32_t voice) const {
    // Free slots hold 0, so a search for it would find one.
    if (voice == 0) return std::nullopt;
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].voice == voice) return i;
    return std::nullopt;
}

void VoicePool::SetLooping(uint32_t voice, bool looping) {
    if (std::optional<size_t> source = Find(voice)) slots_[*source].looping = looping;
}

void VoicePool::Release(uint32_t voice) {
    if (std::optional<size_t> source = Find(voice)) slots_[*source] = Slot{};
}

}  // namespace Kelvane::App
