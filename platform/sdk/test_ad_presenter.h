#pragma once
// The simulated SDK draws its ads through a presenter: the game's test-ad screen implements
// it, tests record what was asked.
#include <cstdint>
#include <string_view>

namespace Kelvane {

enum class TestAdType : int32_t { Banner = 0, Interstitial = 1, Rewarded = 2, AppOpen = 3 };

// "banner", "interstitial", "rewarded", "appOpen"; "unknown" for a value outside the list.
std::string_view TestAdTypeName(TestAdType type);

class TestAdPresenter {
public:
    virtual ~TestAdPresenter() = default;
    // May be called from any thread: an implementation queues the request and applies it on the
    // main thread in its next frame. `seconds`: a rewarded video's countdown (0 for the others).
    virtual void ShowFullScreen(TestAdType type, float seconds) = 0;
    virtual void SetBannerVisible(bool visible) = 0;
};

}  // namespace Kelvane
