#pragma once
// Which of a fixed number of device sources plays which voice. A voice id names one use of a
// source, so an id kept after its sound was cut off no longer reaches the sound that replaced it.
// When every source is busy the oldest one-shot sound gives way; a loop is only taken when
// nothing else is left, since a loop that stops is missed for good and a one-shot is nearly done.
#include <cstdint>
#include <optional>
#include <vector>

namespace Kelvane::App {

class VoicePool {
public:
    explicit VoicePool(size_t sources);

    struct Claim {
        size_t source = 0;
        uint32_t voice = 0;
    };
    // A source for a new voice: a free one (see `isFree`, asked of the device per source), else the
    // oldest one-shot, else the oldest loop.
    template <typename IsFree>
    Claim Acquire(IsFree&& isFree) {
        std::optional<size_t> source;
        for (size_t i = 0; i < slots_.size() && !source; ++i)
            if (slots_[i].voice == 0 || isFree(i)) source = i;
        return Assign(source ? *source : Oldest());
    }

    // The source of a voice still holding it.
    std::optional<size_t> Find(uint32_t voice) const;
    void SetLooping(uint32_t voice, bool looping);
    void Release(uint32_t voice);
    size_t Size() const { return slots_.size(); }

private:
    struct Slot {
        uint32_t voice = 0;  // 0: never used or released
        uint64_t startedAt = 0;
        bool looping = false;
    };

    size_t Oldest() const;
    Claim Assign(size_t source);

    std::vector<Slot> slots_;
    uint32_t nextVoice_ = 1;
    uint64_t starts_ = 0;
};

}  // namespace Kelvane::App
