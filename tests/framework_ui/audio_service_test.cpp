#include <gtest/gtest.h>

#include "platform/framework/audio/audio_service.h"
#include "platform/framework/audio/silent_audio_backend.h"

namespace Kelvane {
namespace {

class AudioServiceTest : public ::testing::Test {
protected:
    Engine engine;
    AudioService& audio = AudioService::Of(engine);
    SilentAudioBackend& played = *audio.Recorder();
};

TEST_F(AudioServiceTest, PlaysEachRoleWithItsClipVolumeAndPitch) {
    const std::pair<SoundRole, const char*> roles[] = {
        {SoundRole::Swipe, "swipe"},
        {SoundRole::ButtonClick, "button_click"},
        {SoundRole::CartMovement, "cart_movement"},
        {SoundRole::CoinAppear, "coin_appear"},
        {SoundRole::CoinCollect, "coin_collect"},
    };
    for (const auto& [role, clip] : roles) audio.PlaySound(role, 0.8f, 0.91f);
    ASSERT_EQ(played.Played().size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(played.Played()[i].clip, roles[i].second);
        EXPECT_FLOAT_EQ(played.Played()[i].volume, 0.8f);
        EXPECT_FLOAT_EQ(played.Played()[i].pitch, 0.91f);
    }
    EXPECT_EQ(&audio, AudioService::instance);
    EXPECT_EQ(&AudioService::Of(engine), &audio);  // one per engine
}

TEST_F(AudioServiceTest, AHandleLoopsAndStopsItsOwnSoundOnly) {
    AudioHandle cart = audio.PlaySound(SoundRole::CartMovement);
    AudioHandle coin = audio.PlaySound(SoundRole::CoinCollect);
    cart.SetLoop(true);
    EXPECT_TRUE(cart.IsPlaying());
    cart.Stop();
    EXPECT_FALSE(cart.IsPlaying());
    EXPECT_TRUE(coin.IsPlaying());
    EXPECT_TRUE(played.Played()[0].looping);
    EXPECT_TRUE(played.Played()[0].stopped);
    EXPECT_FALSE(played.Played()[1].looping);
}

TEST_F(AudioServiceTest, AnUnsetClipPlaysNothingAndItsHandleIgnoresCalls) {
    const AudioClip* unset = nullptr;
    AudioHandle none = audio.PlaySound(unset);
    none.SetLoop(true);
    none.Stop();
    EXPECT_FALSE(none.IsValid());
    EXPECT_FALSE(AudioHandle{}.IsPlaying());
    EXPECT_TRUE(played.Played().empty());
}

TEST_F(AudioServiceTest, HandlesOfAReplacedBackendGoQuiet) {
    AudioHandle old = audio.PlaySound(SoundRole::Swipe);
    audio.SetBackend(std::make_unique<SilentAudioBackend>());
    EXPECT_FALSE(old.IsValid());
    old.Stop();  // must not reach the new backend's voice 1
    AudioHandle fresh = audio.PlaySound(SoundRole::Swipe);
    EXPECT_TRUE(fresh.IsPlaying());
}

TEST_F(AudioServiceTest, SoundSwitchMutesThroughTheMasterVolume) {
    int changes = 0;
    audio.OnSwitchesChanged += Delegate<void()>::From([&] { ++changes; });
    audio.SetSoundEnabled(false);
    EXPECT_EQ(played.MasterVolume(), 0.0f);
    audio.PlaySound(SoundRole::Swipe);  // still started, unheard
    EXPECT_EQ(played.Played().size(), 1u);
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
    audio.Vibrate(0);
    EXPECT_EQ(played.Vibrations(), (std::vector<int32_t>{15, 200}));
}

}  // namespace
}  // namespace Kelvane
