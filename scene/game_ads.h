#pragma once
// The game's ads, installed for a scene: the ads manager with the shipped ads settings
// (content/ads.json), the mediation provider handler over the simulated SDK, the dispatcher
// the SDK reports through, and the test-ad screen the SDK draws on.
//
//   GameSceneOptions options;
//   options.ads = GameAdsOptions{.mode = "always"};     // unset: no ad network at all
//   GameScene scene(engine, ShippedLevels(), options);  // installs them and shows the screen
//
// Threads: natively the app lets the SDK report from a worker thread, as a phone's SDK does;
// the headless driver, the tools, the tests and the web build use a dispatcher that the engine
// advances by each frame's unscaled time, on the main thread, at the end of the frame.
//
// Lifetimes: the handler (owned by the ads manager) subscribes to the SDK's events and
// unsubscribes when it goes, so the SDK must outlive it whichever of the engine's services
// goes first: the SDK and its dispatcher are owned together, shared by this service and by a
// record in the ads manager's settings (which outlive the manager's handler). The SDK's
// reports stop (the worker thread is joined) and the screen is detached from the SDK when the
// screen goes, which at the engine's end is before any service goes.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/engine.h"

namespace Kelvane {
class AdsManager;
class SimulatedMediationSdk;
}  // namespace Kelvane

namespace Kelvane::Dunmoor {

class TestAdScreen;

struct GameAdsOptions {
    // How the simulated SDK behaves: "always", "never", "slow" or "fail"; empty: as the ads
    // content says.
    std::string mode{};
    // The SDK reports from a worker thread (native builds only; ignored on the web).
    bool workerThread = false;
};

class GameAds : public EngineService {
public:
    // Adds this service and the engine's ads manager (std::logic_error when the engine has one
    // already), wired to the simulated SDK; the manager is not initialised yet. Throws
    // std::invalid_argument for an unknown mode.
    static GameAds& Install(Engine& engine, const GameAdsOptions& options);
    // The engine's game ads, or nullptr when the scene has no ad network.
    static GameAds* Find(const Engine& engine);

    struct SdkStack;
    // Made by Install.
    GameAds(Engine& engine, std::shared_ptr<SdkStack> stack, AdsManager& manager);
    ~GameAds() override;
    GameAds(const GameAds&) = delete;
    GameAds& operator=(const GameAds&) = delete;

    // The SDK draws on `screen` from now on, until the screen goes, which also stops the SDK's
    // reports for good: one screen per scene (std::logic_error for a second).
    void AttachScreen(TestAdScreen& screen);
    // Null before AttachScreen and once the screen has gone.
    const TestAdScreen* Screen() const { return screen_; }

    // For a front end that sleeps while nothing moves: `wakeUp` is called (on the SDK's thread)
    // after each piece of the SDK's work; SecondsToNextSdkWork is the time until the SDK's
    // next work on the main thread (infinity with a worker thread, or when none waits).
    void SetWakeUp(std::function<void()> wakeUp);
    double SecondsToNextSdkWork() const;

    SimulatedMediationSdk& Sdk();
    AdsManager& Manager() const { return manager_; }

private:
    void AdvanceDispatcher();
    void DetachScreen();

    Engine& engine_;
    std::shared_ptr<SdkStack> stack_;
    AdsManager& manager_;
    TestAdScreen* screen_ = nullptr;
};

}  // namespace Kelvane::Dunmoor
