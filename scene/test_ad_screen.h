#pragma once
// The test ads a player sees in builds without a phone SDK: the simulated SDK draws through
// this screen. It lies on the game canvas above every page: a full-screen page clearly
// labelled "TEST AD" with the ad's type ("Interstitial", "Rewarded video", "App open") and a
// close button (adCloseButton), a rewarded video's countdown, and a banner strip at the bottom
// ("Test banner").
//
// The SDK may ask from any thread: requests wait under a mutex and are applied in this
// component's next frame, in the order they came. One full-screen ad shows at a time; one
// asked for while another shows waits for its close. While a full-screen ad shows nothing
// beneath takes a touch: its backdrop catches every press before the pages do, and the board's
// swipe detector is switched off (and forgets a swipe it was following).
//
//   TestAdScreen& screen = BuildTestAdScreen(engine, *pages.canvas);   // inside the build scope
//   screen.sdk = &sdk;                // the close button and the countdown report there
//   sdk.SetPresenter(&screen);        // and the wiring clears it before the screen goes
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "board/swipe.h"
#include "platform/engine/component.h"
#include "platform/sdk/test_ad_presenter.h"

namespace Kelvane {
class Button;
class Canvas;
class Engine;
class PointerRouter;
class SceneObject;
class SimulatedMediationSdk;
class TextLabel;
}  // namespace Kelvane

namespace Kelvane::Dunmoor {

class TestAdScreen final : public Component, public TestAdPresenter {
public:
    static constexpr std::string_view kCloseButtonName = "adCloseButton";

    // Set by the wiring: the SDK told about the reward and the close. Null: nobody is told.
    SimulatedMediationSdk* sdk = nullptr;
    // Called once when the screen goes, before anything of it is gone (the wiring detaches it
    // from the SDK there).
    std::function<void()> onDestroyed;
    // The pages' router: a press under way when an ad appears is cancelled. Set in the scene.
    PointerRouter* router = nullptr;

    // Set by BuildTestAdScreen.
    SceneObject* fullScreenPage = nullptr;
    TextLabel* typeLabel = nullptr;
    TextLabel* countdownLabel = nullptr;
    Button* closeButton = nullptr;
    SceneObject* bannerStrip = nullptr;

    // TestAdPresenter: any thread.
    void ShowFullScreen(TestAdType type, float seconds) override;
    void SetBannerVisible(bool visible) override;

    // What is on the screen (main thread).
    std::optional<TestAdType> FullScreenAd() const { return showing_; }
    bool IsBannerShown() const { return bannerShown_; }
    // A rewarded video's countdown in seconds of unscaled time; 0 for the others.
    float SecondsLeft() const { return secondsLeft_; }

    // The close button: ends the full-screen ad (a rewarded video before its countdown ends
    // earns nothing) and tells the SDK.
    void Close();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Request {
        enum class Kind : int32_t { FullScreen, Banner };
        Kind kind = Kind::FullScreen;
        TestAdType type = TestAdType::Interstitial;
        float seconds = 0.0f;
        bool visible = false;
    };
    struct PendingAd {
        TestAdType type;
        float seconds;
    };

    void ApplyRequests();
    void Present(const PendingAd& ad);
    void Count(float unscaledSeconds);
    void RefreshCountdown();
    void BlockInput();
    void UnblockInput();

    std::mutex mutex_;
    std::vector<Request> requests_;  // guarded by mutex_
    std::vector<Request> applying_;  // main thread: reused between frames

    std::deque<PendingAd> waiting_;
    std::optional<TestAdType> showing_;
    float secondsLeft_ = 0.0f;
    bool rewardEarned_ = false;
    bool shownThisFrame_ = false;
    bool bannerShown_ = false;
    bool blocking_ = false;
    // Held while a full-screen ad covers the board.
    Dunmoor::SwipeClaim swipeClaim_;
};

// Builds the screen as the last child of `canvas` (the root canvas of the pages), so that it
// draws over everything and takes presses first; nothing of it shows yet. Inside an open
// Engine::BuildScope or outside one.
TestAdScreen& BuildTestAdScreen(Engine& engine, Canvas& canvas);

}  // namespace Kelvane::Dunmoor
