#pragma once
// One playing sound, as returned by AudioService::PlaySound. An empty handle (no clip, or
// nothing could play) ignores every call.
#include <cstdint>

namespace Kelvane {

class AudioService;

class AudioHandle {
public:
    AudioHandle() = default;

    bool IsValid() const;
    bool IsPlaying() const;
    void SetLoop(bool looping);
    void Stop();

private:
    friend class AudioService;
    AudioHandle(AudioService* service, uint32_t voice, uint32_t backendGeneration)
        : service_(service), voice_(voice), backendGeneration_(backendGeneration) {}

    AudioService* service_ = nullptr;
    uint32_t voice_ = 0;
    uint32_t backendGeneration_ = 0;
};

}  // namespace Kelvane
