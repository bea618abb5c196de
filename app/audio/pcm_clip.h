#pragma once
// A sound as the audio device takes it: signed 16-bit mono samples at one sample rate. A looping
// clip is written so that its last sample leads smoothly into its first.
#include <cstdint>
#include <vector>

namespace Kelvane::App {

struct PcmClip {
    int32_t sampleRate = 0;
    std::vector<int16_t> samples;
    bool loops = false;

    double Seconds() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0.0; }
};

}  // namespace Kelvane::App
