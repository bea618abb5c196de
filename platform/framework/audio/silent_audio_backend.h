#pragma once
// A backend without sound: it keeps a record of the clips played and the vibrations, so tests
// (and headless runs) can see what the game asked for. A voice plays until stopped.
// The record is bounded, since a long headless run or a front end without an audio device plays
// sounds for hours: past kRecordLimit entries the oldest are dropped, voices that were stopped or
// play once first (a real backend would have finished those), looping voices still playing last.
#include <string>
#include <vector>

#include "platform/framework/audio/audio_backend.h"

namespace Kelvane {

class SilentAudioBackend : public AudioBackend {
public:
    static constexpr size_t kRecordLimit = 1024;

    struct Voice {
        uint32_t id = 0;
        std::string clip;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool looping = false;
        bool stopped = false;
    };

    uint32_t Play(const AudioClip& clip, float volume, float pitch) override;
    void SetLooping(uint32_t voice, bool looping) override;
    void Stop(uint32_t voice) override;
    bool IsPlaying(uint32_t voice) const override;
    void SetMasterVolume(float volume) override { masterVolume_ = volume; }
    void Vibrate(int32_t milliseconds) override;

    const std::vector<Voice>& Played() const { return played_; }
    const std::vector<int32_t>& Vibrations() const { return vibrations_; }
    float MasterVolume() const { return masterVolume_; }
    void Clear();

private:
    Voice* Find(uint32_t voice);
    const Voice* Find(uint32_t voice) const;
    void DropOldestVoices();

    std::vector<Voice> played_;
    std::vector<int32_t> vibrations_;
    float masterVolume_ = 1.0f;
    uint32_t nextId_ = 1;
};

}  // namespace Kelvane
