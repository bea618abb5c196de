#pragma once
// Sound through OpenAL: natively OpenAL Soft, in browsers emscripten's OpenAL over Web Audio. The
// game's clips are synthesised into device buffers when the backend opens, and a bounded pool of
// sources plays them (VoicePool). Vibration is the browser's vibration interface on the web and does
// nothing natively.
//
//   AudioService::Of(engine).SetBackend(CreateAppAudioBackend());
//
// Where there is no audio device (CI, Xvfb, a browser without Web Audio) CreateAppAudioBackend gives
// the silent backend instead, quietly: no device is not an error.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/audio/pcm_clip.h"
#include "app/audio/voice_pool.h"
#include "platform/framework/audio/audio_backend.h"

namespace Kelvane::App {

class OpenAlAudioBackend : public AudioBackend {
public:
    static constexpr size_t kSourceCount = 16;

    // The backend on the default device with `clips` loaded by name; null when there is no device.
    static std::unique_ptr<OpenAlAudioBackend> Open(const std::map<std::string, PcmClip>& clips);
    ~OpenAlAudioBackend() override;
    OpenAlAudioBackend(const OpenAlAudioBackend&) = delete;
    OpenAlAudioBackend& operator=(const OpenAlAudioBackend&) = delete;

    // An unknown clip plays nothing (0).
    uint32_t Play(const AudioClip& clip, float volume, float pitch) override;
    void SetLooping(uint32_t voice, bool looping) override;
    void Stop(uint32_t voice) override;
    bool IsPlaying(uint32_t voice) const override;
    void SetMasterVolume(float volume) override;
    void Vibrate(int32_t milliseconds) override;

    // The pitch the device source is given for a requested one: OpenAL refuses what is not
    // positive, so a pitch that is not a positive number plays at 1.
    static float SourcePitch(float requested);
    // The source's gain, with the volume clamped to [0, 1].
    static float SourceGain(float requested);

    // For tests: the pitch and gain the device source of `voice` plays at (0 without one).
    float PlayingPitch(uint32_t voice) const;
    float PlayingGain(uint32_t voice) const;

private:
    struct Device;
    explicit OpenAlAudioBackend(std::unique_ptr<Device> device);

    std::unique_ptr<Device> device_;
    std::map<std::string, uint32_t> buffers_;  // clip name to the device buffer
    std::vector<uint32_t> sources_;
    VoicePool pool_{kSourceCount};
};

// The app's backend: OpenAL with the game's synthesised clips, or the silent backend without a
// device. On the web the device starts suspended and resumes on the player's first touch or click.
std::unique_ptr<AudioBackend> CreateAppAudioBackend();

}  // namespace Kelvane::App
