/*
 * Checks how an audio service is installed on an engine, how it passes sounds and vibrations to
 * its backend, and how a handle controls the one sound it came from. Lookup tests build their own
 * engines; the others share a fixture with the silent backend, whose record of clips, volumes,
 * loops and stops stands in for listening. PlaySound goes through the service to the backend and
 * gives back a handle, whose later calls return to that same backend. Replacing the backend
 * therefore cuts off the handles given out before.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/framework/audio/audio_service.h"
#include "platform/framework/audio/silent_audio_backend.h"

namespace Kelvane {
namespace {

const AudioClip kSwipe{"swipe"};
const AudioClip kCart{"cart_movement"};
const AudioClip kCoin{"coin_collect"};

TEST(AudioServiceLookupTest, AnEngineWithoutAnAudioServiceSaysSoInsteadOfPlayingSilence) {
    Engine engine;
    try {
        AudioService::Of(engine);
        ADD_FAILURE() << "a missing audio service was not reported";
    } catch (const std::logic_error& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("AudioService"));
    }
    EXPECT_EQ(engine.FindService<AudioService>(), nullptr);  // nothing was added quietly
}

// A backend that only counts, standing for the front end's real one.
class CountingBackend final : public AudioBackend {
public:
    // Counts into the test's variable, because the service takes ownership of the backend and the
    // test keeps no pointer to it. The variable must outlive every Play.
    explicit CountingBackend(int& plays) : plays_(plays) {}
    // The count doubles as the voice number, so voices start at 1 and none is repeated.
    uint32_t Play(const AudioClip&, float, float) override { return uint32_t(++plays_); }
    void SetLooping(uint32_t, bool) override {}
    void Stop(uint32_t) override {}
    bool IsPlaying(uint32_t) const override { return true; }
    void SetMasterVolume(float) override {}
    void Vibrate(int32_t) override {}

private:
    int& plays_;
};

TEST(AudioServiceLookupTest, AnInstalledServiceIsTheOneFoundWhetherSilentOrWithABackend) {
    struct Case {
        const char* what;
        // Lets one loop run both ways of installing; the second argument is the play counter,
        // which the silent case leaves alone.
        std::function<AudioService&(Engine&, int&)> install;
        bool silent;
    };
    const Case cases[] = {
        {"silent", [](Engine& engine, int&) -> AudioService& { return AudioService::InstallSilent(engine); }, true},
        {"with a backend",
         [](Engine& engine, int& plays) -> AudioService& {
             return AudioService::Install(engine, std::make_unique<CountingBackend>(plays));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine engine;
        int plays = 0;
        AudioService& installed = c.install(engine, plays);
        EXPECT_EQ(&AudioService::Of(engine), &installed);
        EXPECT_EQ(installed.Recorder() != nullptr, c.silent);
        AudioService::Of(engine).PlaySound(kSwipe);
        EXPECT_EQ(plays, c.silent ? 0 : 1);
        // Recorder is null with any other backend, so it may be followed only here.
        if (c.silent) {
            EXPECT_EQ(installed.Recorder()->Played().size(), 1u);
        }
    }
}

TEST(AudioServiceLookupTest, ABackendIsRequiredAndTheServiceIsInstalledOnce) {
    Engine engine;
    EXPECT_THROW(AudioService::Install(engine, nullptr), std::logic_error);
    // Succeeds only because the refused Install above left no service behind.
    AudioService& audio = AudioService::InstallSilent(engine);
    EXPECT_THROW(audio.SetBackend(nullptr), std::logic_error);
    EXPECT_NE(audio.Recorder(), nullptr);  // the refused change left the backend as it was
    EXPECT_THROW(AudioService::InstallSilent(engine), std::logic_error);
    EXPECT_EQ(&AudioService::Of(engine), &audio);
}

class AudioServiceTest : public ::testing::Test {
protected:
    Engine engine;
    AudioService& audio = AudioService::InstallSilent(engine);
    // Belongs to the service. A test that replaces the backend must not use this reference
    // afterwards.
    SilentAudioBackend& played = *audio.Recorder();
};

TEST_F(AudioServiceTest, PlaysAClipByItsIdWithItsVolumeAndPitch) {
    const AudioClip clips[] = {kSwipe, kCart, kCoin};
    // Volume and pitch differ, so passing them in the wrong order would be caught.
    for (const AudioClip& clip : clips) audio.PlaySound(clip, 0.8f, 0.91f);
    ASSERT_EQ(played.Played().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(played.Played()[i].clip, clips[i].name);
        EXPECT_FLOAT_EQ(played.Played()[i].volume, 0.8f);
        EXPECT_FLOAT_EQ(played.Played()[i].pitch, 0.91f);
    }
}

TEST_F(AudioServiceTest, AHandleLoopsAndStopsItsOwnSoundOnly) {
    AudioHandle cart = audio.PlaySound(kCart);
    AudioHandle coin = audio.PlaySound(kCoin);
    cart.SetLoop(true);
    EXPECT_TRUE(cart.IsPlaying());
    cart.Stop();
    EXPECT_FALSE(cart.IsPlaying());
    EXPECT_TRUE(coin.IsPlaying());
    // The record keeps its looping mark after the stop: it tells what was asked of the sound, not
    // only its present state.
    EXPECT_TRUE(played.Played()[0].looping);
    EXPECT_TRUE(played.Played()[0].stopped);
    EXPECT_FALSE(played.Played()[1].looping);
}

// Hours of play without an audio device: the record stays bounded, and the cart's loop, started
// before thousands of one-shot sounds, is still playing and can still be stopped.
TEST_F(AudioServiceTest, TheRecordStaysBoundedAndKeepsALoopThatStillPlays) {
    AudioHandle cart = audio.PlaySound(kCart);
    cart.SetLoop(true);
    // Five times the limit, so old entries have to be dropped again and again. The loop is the
    // oldest entry of all, yet it must stay in front, because its handle still needs it.
    for (size_t i = 0; i < 5 * SilentAudioBackend::kRecordLimit; ++i) {
        audio.PlaySound(kCoin);
        audio.Vibrate(15);
    }
    EXPECT_LE(played.Played().size(), SilentAudioBackend::kRecordLimit);
    EXPECT_LE(played.Vibrations().size(), SilentAudioBackend::kRecordLimit);
    EXPECT_EQ(played.Played().front().clip, kCart.name);
    EXPECT_EQ(played.Played().back().clip, kCoin.name);
    EXPECT_TRUE(cart.IsPlaying());
    cart.Stop();
    EXPECT_FALSE(cart.IsPlaying());
}

TEST_F(AudioServiceTest, AnUnsetClipPlaysNothingAndItsHandleIgnoresCalls) {
    // A null pointer is a valid argument: nothing reaches the backend, and the handle that comes
    // back is invalid but can be used.
    const AudioClip* unset = nullptr;
    AudioHandle none = audio.PlaySound(unset);
    none.SetLoop(true);
    none.Stop();
    EXPECT_FALSE(none.IsValid());
    EXPECT_FALSE(AudioHandle{}.IsPlaying());
    EXPECT_TRUE(played.Played().empty());
}

TEST_F(AudioServiceTest, HandlesOfAReplacedBackendGoQuiet) {
    AudioHandle old = audio.PlaySound(kSwipe);
    audio.SetBackend(std::make_unique<SilentAudioBackend>());
    EXPECT_FALSE(old.IsValid());
    old.Stop();  // must not reach the new backend's voice 1
    // The new backend numbers its voices from the start, so this sound can have the same number as
    // the old one. A handle that compared numbers alone would have stopped it.
    AudioHandle fresh = audio.PlaySound(kSwipe);
    EXPECT_TRUE(fresh.IsPlaying());
}

TEST_F(AudioServiceTest, SoundSwitchMutesThroughTheMasterVolume) {
    int changes = 0;
    audio.OnSwitchesChanged += Delegate<void()>::From([&] { ++changes; });
    audio.SetSoundEnabled(false);
    EXPECT_EQ(played.MasterVolume(), 0.0f);
    audio.PlaySound(kSwipe);  // still started, unheard
    EXPECT_EQ(played.Played().size(), 1u);
    // Only real changes count: off and on make the two events expected below.
    audio.SetSoundEnabled(false);  // no change, no event
    audio.SetSoundEnabled(true);
    EXPECT_EQ(played.MasterVolume(), 1.0f);
    EXPECT_EQ(changes, 2);
}

TEST_F(AudioServiceTest, VibrationDurationsAreSettingsAndVibrateLeavesTheSwitchToCallers) {
    AudioSettings settings;
    settings.shortVibration = 15;
    settings.longVibration = 200;
    audio.SetSettings(settings);
    EXPECT_TRUE(audio.IsVibrationEnabled());
    audio.Vibrate(audio.ShortVibration());
    audio.SetVibrationEnabled(false);
    // A delayed vibration scheduled while the switch was on still happens.
    audio.Vibrate(audio.LongVibration());
    // A duration of zero leaves no entry, so the list below has two values, not three.
    audio.Vibrate(0);
    EXPECT_EQ(played.Vibrations(), (std::vector<int32_t>{15, 200}));
}

}  // namespace
}  // namespace Kelvane
