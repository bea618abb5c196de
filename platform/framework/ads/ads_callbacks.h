#pragma once
// Callbacks the ads manager hands results to, always on the engine's main thread.
#include <functional>

namespace Kelvane {

// Whether an interstitial was displayed.
using InterstitialCallback = std::function<void(bool displayed)>;
// Whether the player earned the reward of a rewarded video.
using RewardedVideoCallback = std::function<void(bool rewarded)>;

}  // namespace Kelvane
