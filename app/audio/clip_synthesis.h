#pragma once
// The game's sounds, made in code at start-up rather than shipped as files: a soft swipe whoosh, a
// button click, a low cart rumble that loops, a coin chime, a coin ding and a soft knock for a swipe
// that moves nothing. Each is named by the clip name the game plays it by (actors/sound_roles.h). The
// ding is one note: the backend raises its pitch as coins arrive, so one clip serves the whole rising
// run.
//
//   for (auto& [name, clip] : SynthesiseGameClips()) backend.Load(name, clip);
#include <map>
#include <string>

#include "app/audio/pcm_clip.h"

namespace Kelvane::App {

inline constexpr int32_t kSynthesisSampleRate = 44100;
// Every clip's loudest sample stays below this fraction of full scale, leaving room for a few
// voices to overlap before the device clips.
inline constexpr double kSynthesisPeak = 0.5;

PcmClip SynthesiseSwipe();
PcmClip SynthesiseButtonClick();
PcmClip SynthesiseCartRumble();  // loops
PcmClip SynthesiseCoinAppear();
PcmClip SynthesiseCoinCollect();
PcmClip SynthesiseRefusal();

// Every clip above under its game clip name ("swipe", "button_click", "cart_movement", "coin_appear",
// "coin_collect").
std::map<std::string, PcmClip> SynthesiseGameClips();

}  // namespace Kelvane::App
