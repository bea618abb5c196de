#include "app/audio/clip_synthesis.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace Kelvane::App {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kRate = kSynthesisSampleRate;
// Every one-shot rises from silence and falls back to it over at least this long, so that neither
// its start nor its end clicks.
constexpr double kEdgeSeconds = 0.004;

size_t SampleCount(double seconds) { return size_t(std::lround(seconds * kRate)); }

// A fixed generator: the same clip at every start, so tests can hold it to known answers.
class Noise {
public:
    double Next() {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return double(state_ >> 11) / double(1ull << 53) * 2.0 - 1.0;
    }

private:
    uint64_t state_ = 0x2545F4914F6CDD1Dull;
};

// Scales the signal so that its loudest sample reaches `peak` of full scale, and quantises it.
PcmClip Finish(const std::vector<double>& signal, double peak, bool loops) {
    double loudest = 0.0;
    for (double s : signal) loudest = std::max(loudest, std::abs(s));
    const double gain = loudest > 0.0 ? peak / loudest : 0.0;
    PcmClip clip{kSynthesisSampleRate, {}, loops};
    clip.samples.reserve(signal.size());
    for (double s : signal) clip.samples.push_back(int16_t(std::lround(s * gain * 32767.0)));
    return clip;
}

// Raised-cosine fades at both ends, reaching exactly zero at the first and last sample.
void FadeEdges(std::vector<double>& signal, double seconds) {
    const size_t edge = std::min(signal.size() / 2, std::max<size_t>(2, SampleCount(seconds)));
    for (size_t i = 0; i < edge; ++i) {
        const double fade = 0.5 - 0.5 * std::cos(std::numbers::pi * double(i) / double(edge));
        signal[i] *= fade;
        signal[signal.size() - 1 - i] *= fade;
    }
}

// A struck bell-like note: a sine with a weaker octave, decaying exponentially from `start`.
void AddStruckNote(std::vector<double>& signal, double start, double frequency, double decaySeconds, double level) {
    for (size_t i = SampleCount(start); i < signal.size(); ++i) {
        const double t = double(i) / kRate - start;
        const double body = std::sin(kTwoPi * frequency * t) + 0.25 * std::sin(kTwoPi * 2.0 * frequency * t);
        signal[i] += level * body * std::exp(-t / decaySeconds);
    }
}

}  // namespace

// Noise through a low-pass whose corner sweeps up and back down while the level swells and fades: air
// rushing past, brightest in the middle of the stroke.
PcmClip SynthesiseSwipe() {
    std::vector<double> signal(SampleCount(0.2));
    Noise noise;
    double low = 0.0, lower = 0.0;
    for (size_t i = 0; i < signal.size(); ++i) {
        const double phase = double(i) / double(signal.size() - 1);  // 0 .. 1 over the stroke
        const double swell = std::sin(std::numbers::pi * phase);
        const double corner = 300.0 + 2200.0 * swell;
        const double a = 1.0 - std::exp(-kTwoPi * corner / kRate);
        low += a * (noise.Next() - low);
        lower += a * (low - lower);  // two poles: a softer hiss than one
        signal[i] = lower * swell * swell;
    }
    FadeEdges(signal, kEdgeSeconds);
    return Finish(signal, 0.8 * kSynthesisPeak, false);
}

// A short wooden tick: two high partials that die within a few milliseconds over a soft thump.
PcmClip SynthesiseButtonClick() {
    std::vector<double> signal(SampleCount(0.06));
    for (size_t i = 0; i < signal.size(); ++i) {
        const double t = double(i) / kRate;
        signal[i] = (std::sin(kTwoPi * 1800.0 * t) + 0.5 * std::sin(kTwoPi * 2700.0 * t)) * std::exp(-t / 0.008) +
                    0.6 * std::sin(kTwoPi * 180.0 * t) * std::exp(-t / 0.015);
    }
    FadeEdges(signal, 0.002);
    return Finish(signal, kSynthesisPeak, false);
}

// One second of low hum and rolling noise with the wheels' clatter four times a second. Every
// component repeats a whole number of times in the second, and the noise is filtered round the loop
// (a first pass settles the filter on the loop's own end), so the end runs on into the start.
PcmClip SynthesiseCartRumble() {
    constexpr double kLoopSeconds = 1.0;
    const size_t count = SampleCount(kLoopSeconds);
    std::vector<double> raw(count);
    Noise noise;
    for (double& s : raw) s = noise.Next();
    std::vector<double> rolled(count);
    const double a = 1.0 - std::exp(-kTwoPi * 160.0 / kRate);
    double low = 0.0, lower = 0.0;
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < count; ++i) {
            low += a * (raw[i] - low);
            lower += a * (low - lower);
            rolled[i] = lower;
        }
    }
    double rolledPeak = 0.0;
    for (double s : rolled) rolledPeak = std::max(rolledPeak, std::abs(s));

    std::vector<double> signal(count);
    for (size_t i = 0; i < count; ++i) {
        const double t = double(i) / kRate;
        const double hum = std::sin(kTwoPi * 55.0 * t) + 0.4 * std::sin(kTwoPi * 110.0 * t + 0.7);
        // Wheels over rail joints: a soft swell four times per loop.
        const double clatter = 0.75 + 0.25 * std::cos(kTwoPi * 4.0 * t);
        signal[i] = clatter * (0.6 * hum + 0.8 * rolled[i] / rolledPeak);
    }
    return Finish(signal, 0.7 * kSynthesisPeak, true);
}

// Two bright bell notes a fifth apart in quick succession: something shiny has appeared.
PcmClip SynthesiseCoinAppear() {
    std::vector<double> signal(SampleCount(0.45));
    AddStruckNote(signal, 0.0, 1318.5, 0.09, 0.8);   // E6
    AddStruckNote(signal, 0.07, 1975.5, 0.11, 1.0);  // B6
    FadeEdges(signal, kEdgeSeconds);
    return Finish(signal, kSynthesisPeak, false);
}

// One clear ding (G6); the backend's pitch lifts it coin by coin.
PcmClip SynthesiseCoinCollect() {
    std::vector<double> signal(SampleCount(0.25));
    AddStruckNote(signal, 0.0, 1568.0, 0.06, 1.0);
    FadeEdges(signal, kEdgeSeconds);
    return Finish(signal, kSynthesisPeak, false);
}

// A soft, dull knock: a low sine whose pitch sags as it dies within a tenth of a second, under a
// breath of muffled noise. It answers a swipe the board refuses, so it stays below the swipe's
// whoosh and never sounds like a fault.
PcmClip SynthesiseRefusal() {
    std::vector<double> signal(SampleCount(0.12));
    Noise noise;
    double low = 0.0;
    const double a = 1.0 - std::exp(-kTwoPi * 400.0 / kRate);
    double phase = 0.0;
    for (size_t i = 0; i < signal.size(); ++i) {
        const double t = double(i) / kRate;
        const double frequency = 110.0 + 70.0 * std::exp(-t / 0.02);  // 180 Hz sagging to 110 Hz
        phase += kTwoPi * frequency / kRate;
        low += a * (noise.Next() - low);
        signal[i] =
            (std::sin(phase) + 0.5 * std::sin(2.0 * phase)) * std::exp(-t / 0.028) + 0.8 * low * std::exp(-t / 0.01);
    }
    FadeEdges(signal, kEdgeSeconds);
    return Finish(signal, 0.6 * kSynthesisPeak, false);
}

std::map<std::string, PcmClip> SynthesiseGameClips() {
    std::map<std::string, PcmClip> clips;
    clips["swipe"] = SynthesiseSwipe();
    clips["button_click"] = SynthesiseButtonClick();
    clips["cart_movement"] = SynthesiseCartRumble();
    clips["coin_appear"] = SynthesiseCoinAppear();
    clips["coin_collect"] = SynthesiseCoinCollect();
    clips["refusal"] = SynthesiseRefusal();
    return clips;
}

}  // namespace Kelvane::App
