/*
 * Checks which source a new sound gets, first in the bookkeeping of VoicePool alone, then through
 * the OpenAL backend on a device without output. A claim pairs a source, which is reused, with a
 * voice number for one sound, and later calls name the voice, so an old number cannot reach the
 * sound that took over its source. The backend tests open the device, play clips and query the
 * voices that Play returned, where 0 means nothing was played.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>

#include "app/audio/clip_synthesis.h"
#include "app/audio/openal_audio_backend.h"
#include "app/audio/voice_pool.h"

namespace Kelvane::App {
namespace {

// Stands for a device on which no source has finished, so the pool must decide from its own
// records.
const auto kNoneFree = [](size_t) { return false; };

TEST(VoicePool, FreeSourcesFirstWithDistinctVoices) {
    VoicePool pool(3);
    std::set<size_t> sources;
    std::set<uint32_t> voices;
    for (int i = 0; i < 3; ++i) {
        const VoicePool::Claim claim = pool.Acquire(kNoneFree);
        sources.insert(claim.source);
        voices.insert(claim.voice);
        // 0 is kept free, as Play returns it for a sound that did not start.
        EXPECT_NE(claim.voice, 0u);
    }
    EXPECT_EQ(sources.size(), 3u);
    EXPECT_EQ(voices.size(), 3u);
}

TEST(VoicePool, WhenFullTheOldestOneShotGivesWayAndLoopsPlayOn) {
    VoicePool pool(3);
    const VoicePool::Claim loop = pool.Acquire(kNoneFree);
    // A voice counts as a one-shot until it is marked. Being the oldest of the three, this one
    // would be cut next without the mark.
    pool.SetLooping(loop.voice, true);
    const VoicePool::Claim older = pool.Acquire(kNoneFree);
    const VoicePool::Claim newer = pool.Acquire(kNoneFree);

    const VoicePool::Claim next = pool.Acquire(kNoneFree);
    EXPECT_EQ(next.source, older.source);
    EXPECT_FALSE(pool.Find(older.voice));  // the cut-off voice no longer reaches the new sound
    EXPECT_EQ(pool.Find(loop.voice), loop.source);
    EXPECT_EQ(pool.Find(newer.voice), newer.source);
}

TEST(VoicePool, OnlyLoopsLeftTheOldestLoopGivesWay) {
    VoicePool pool(2);
    const VoicePool::Claim first = pool.Acquire(kNoneFree);
    const VoicePool::Claim second = pool.Acquire(kNoneFree);
    // Marked in the reverse order of their start, to show that age runs from Acquire and not from
    // SetLooping.
    pool.SetLooping(second.voice, true);
    pool.SetLooping(first.voice, true);
    EXPECT_EQ(pool.Acquire(kNoneFree).source, first.source);
    EXPECT_EQ(pool.Find(second.voice), second.source);
}

TEST(VoicePool, FinishedOrReleasedSourcesAreReusedBeforeAnyVoiceIsCut) {
    VoicePool pool(3);
    const VoicePool::Claim a = pool.Acquire(kNoneFree);
    const VoicePool::Claim b = pool.Acquire(kNoneFree);
    const VoicePool::Claim c = pool.Acquire(kNoneFree);
    // c is the newest voice, so taking its source next shows that a released source goes before
    // age.
    pool.Release(c.voice);
    EXPECT_EQ(pool.Acquire(kNoneFree).source, c.source);
    // The device reports b's sound over: its source is taken although a is older.
    EXPECT_EQ(pool.Acquire([&](size_t source) { return source == b.source; }).source, b.source);
    // a, the oldest, has survived both claims because a source was available each time.
    EXPECT_EQ(pool.Find(a.voice), a.source);
}

// The real OpenAL code on OpenAL Soft's null device, which plays into nothing (no sound card needed).
// Node has no Web Audio, so the web build of the tests has no device to test against.
std::unique_ptr<OpenAlAudioBackend> OpenNullDevice() {
#ifndef __EMSCRIPTEN__
    // Must be set before the device is opened, since OpenAL Soft reads it when it loads its
    // drivers. The final 1 replaces a value already in the environment.
    setenv("ALSOFT_DRIVERS", "null", 1);
#endif
    return OpenAlAudioBackend::Open(SynthesiseGameClips());
}

TEST(OpenAlAudioBackend, SourcesPlayAtTheRequestedPitchAndVolume) {
    std::unique_ptr<OpenAlAudioBackend> backend = OpenNullDevice();
#ifdef __EMSCRIPTEN__
    // A missing device is excused in the web build alone; elsewhere the assertion below fails.
    if (!backend) GTEST_SKIP() << "no Web Audio under node";
#endif
    ASSERT_TRUE(backend);
    // The coin run: each ding a little higher than the last.
    const uint32_t first = backend->Play({"coin_collect"}, 1.0f, 0.9f);
    const uint32_t second = backend->Play({"coin_collect"}, 0.8f, 0.91f);
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, 0u);
    // Read after the second Play, so this also shows that a new sound leaves the pitch of the one
    // before it unchanged.
    EXPECT_FLOAT_EQ(backend->PlayingPitch(first), 0.9f);
    EXPECT_FLOAT_EQ(backend->PlayingPitch(second), 0.91f);
    EXPECT_FLOAT_EQ(backend->PlayingGain(second), 0.8f);
    // An unknown clip name yields voice 0 rather than an error.
    EXPECT_EQ(backend->Play({"no_such_clip"}, 1.0f, 1.0f), 0u);
}

TEST(OpenAlAudioBackend, StoppedAndDisplacedVoicesAreOver) {
    std::unique_ptr<OpenAlAudioBackend> backend = OpenNullDevice();
#ifdef __EMSCRIPTEN__
    if (!backend) GTEST_SKIP() << "no Web Audio under node";
#endif
    ASSERT_TRUE(backend);
    const uint32_t cart = backend->Play({"cart_movement"}, 1.0f, 1.0f);
    // Looping keeps the clip from running out by itself, so Stop is what ends it below.
    backend->SetLooping(cart, true);
    EXPECT_TRUE(backend->IsPlaying(cart));
    backend->Stop(cart);
    EXPECT_FALSE(backend->IsPlaying(cart));

    // More sounds than sources: the first one-shot gives way, the newest plays.
    const uint32_t oldest = backend->Play({"cart_movement"}, 1.0f, 1.0f);
    uint32_t newest = 0;
    // With the one above, this makes one sound more than there are sources: the first kSourceCount
    // - 1 fill the rest, and the last takes the source of the oldest.
    for (size_t i = 0; i < OpenAlAudioBackend::kSourceCount; ++i) newest = backend->Play({"coin_appear"}, 1.0f, 1.0f);
    EXPECT_FALSE(backend->IsPlaying(oldest));
    EXPECT_TRUE(backend->IsPlaying(newest));
}

TEST(OpenAlAudioBackend, PitchAndVolumeTheDeviceWouldRefuseAreMadeSafe) {
    // OpenAL accepts only a pitch above zero, so zero, negative and NaN values become the normal
    // pitch of 1, while 1.25 passes unchanged.
    EXPECT_EQ(OpenAlAudioBackend::SourcePitch(0.0f), 1.0f);
    EXPECT_EQ(OpenAlAudioBackend::SourcePitch(-2.0f), 1.0f);
    EXPECT_EQ(OpenAlAudioBackend::SourcePitch(std::nanf("")), 1.0f);
    EXPECT_EQ(OpenAlAudioBackend::SourcePitch(1.25f), 1.25f);
    // Gain is limited to the range 0 to 1: 1.5 comes down to 1 and -0.5 up to 0.
    EXPECT_EQ(OpenAlAudioBackend::SourceGain(1.5f), 1.0f);
    EXPECT_EQ(OpenAlAudioBackend::SourceGain(-0.5f), 0.0f);
    EXPECT_EQ(OpenAlAudioBackend::SourceGain(0.4f), 0.4f);
}

}  // namespace
}  // namespace Kelvane::App
