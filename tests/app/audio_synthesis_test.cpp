#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "actors/sound_roles.h"
#include "app/audio/clip_synthesis.h"

namespace Kelvane::App {
namespace {

struct ClipCase {
    std::string name;
    double minSeconds;
    double maxSeconds;
    bool loops;
};

const ClipCase kClips[] = {
    {"swipe", 0.12, 0.3, false},       {"button_click", 0.03, 0.1, false}, {"cart_movement", 0.5, 2.0, true},
    {"coin_appear", 0.25, 0.6, false}, {"coin_collect", 0.15, 0.4, false}, {"refusal", 0.06, 0.2, false},
};

int Loudest(const PcmClip& clip) {
    int loudest = 0;
    for (int16_t s : clip.samples) loudest = std::max(loudest, std::abs(int(s)));
    return loudest;
}

int LargestStep(const PcmClip& clip) {
    int largest = 0;
    for (size_t i = 1; i < clip.samples.size(); ++i)
        largest = std::max(largest, std::abs(int(clip.samples[i]) - int(clip.samples[i - 1])));
    return largest;
}

double Rms(const PcmClip& clip, size_t begin, size_t end) {
    double sum = 0.0;
    for (size_t i = begin; i < end; ++i) sum += double(clip.samples[i]) * clip.samples[i];
    return std::sqrt(sum / double(end - begin));
}

TEST(AudioSynthesis, EveryGameClipNameHasASound) {
    const std::map<std::string, PcmClip> clips = SynthesiseGameClips();
    for (const AudioClip& clip : Dunmoor::SoundSettings{}.sounds) EXPECT_TRUE(clips.contains(clip.name)) << clip.name;
}

TEST(AudioSynthesis, ClipsAreShortAudibleAndNeverClip) {
    const std::map<std::string, PcmClip> clips = SynthesiseGameClips();
    for (const ClipCase& expected : kClips) {
        SCOPED_TRACE(expected.name);
        ASSERT_TRUE(clips.contains(expected.name));
        const PcmClip& clip = clips.at(expected.name);
        EXPECT_EQ(clip.sampleRate, kSynthesisSampleRate);
        EXPECT_GE(clip.Seconds(), expected.minSeconds);
        EXPECT_LE(clip.Seconds(), expected.maxSeconds);
        EXPECT_EQ(clip.loops, expected.loops);
        // Headroom below full scale, so overlapping voices do not clip either; loud enough to hear.
        EXPECT_LE(Loudest(clip), int(kSynthesisPeak * 32767.0) + 1);
        EXPECT_GE(Loudest(clip), int(0.25 * 32767.0));
    }
}

TEST(AudioSynthesis, OneShotsStartAndEndInSilence) {
    const std::map<std::string, PcmClip> clips = SynthesiseGameClips();
    for (const ClipCase& expected : kClips) {
        if (expected.loops) continue;
        SCOPED_TRACE(expected.name);
        const PcmClip& clip = clips.at(expected.name);
        EXPECT_LE(std::abs(int(clip.samples.front())), 1);
        EXPECT_LE(std::abs(int(clip.samples.back())), 1);
    }
}

// The answer to a refused swipe is a low, short knock, never louder than the swipe it stands in for:
// fewer zero crossings a second than a 300 Hz tone makes, and less energy than the swipe's whoosh.
TEST(AudioSynthesis, TheRefusalIsALowKnockSofterThanTheSwipe) {
    const PcmClip knock = SynthesiseRefusal();
    const PcmClip swipe = SynthesiseSwipe();
    size_t crossings = 0;
    for (size_t i = 1; i < knock.samples.size(); ++i)
        if ((knock.samples[i - 1] < 0) != (knock.samples[i] < 0)) ++crossings;
    EXPECT_LT(double(crossings) / knock.Seconds(), 2.0 * 300.0);
    EXPECT_LT(knock.Seconds(), swipe.Seconds());
    EXPECT_LT(Loudest(knock), Loudest(swipe));
}

// The loop's end runs on into its start as smoothly as any two neighbouring samples inside it, and
// at full level: no click and no dip where it repeats.
TEST(AudioSynthesis, CartRumbleLoopsWithoutASeam) {
    const PcmClip rumble = SynthesiseCartRumble();
    ASSERT_TRUE(rumble.loops);
    const int seam = std::abs(int(rumble.samples.front()) - int(rumble.samples.back()));
    EXPECT_LE(seam, LargestStep(rumble));

    const size_t edge = size_t(0.02 * rumble.sampleRate);
    const size_t count = rumble.samples.size();
    const double whole = Rms(rumble, 0, count);
    EXPECT_GE(Rms(rumble, 0, edge), 0.5 * whole);
    EXPECT_GE(Rms(rumble, count - edge, count), 0.5 * whole);
}

// The ding is synthesised once at its base note; the rise coin by coin is the source's pitch.
TEST(AudioSynthesis, CoinCollectIsOneNoteAtItsBasePitch) {
    const PcmClip ding = SynthesiseCoinCollect();
    const size_t window = size_t(0.05 * ding.sampleRate);  // where it rings loudest
    int crossings = 0;
    for (size_t i = 1; i < window; ++i)
        if ((ding.samples[i - 1] < 0) != (ding.samples[i] < 0)) ++crossings;
    const double frequency = crossings / 2.0 / (double(window) / ding.sampleRate);
    EXPECT_NEAR(frequency, 1568.0, 0.05 * 1568.0);
}

}  // namespace
}  // namespace Kelvane::App
