#pragma once
// The ads manager: the game's one door to advertising. It owns the ads settings, drives one
// provider handler, decides when an interstitial may be shown, keeps the game's
// rewarded-video callback while a video plays, and delivers every result on the main thread.
//
//   engine.AddService<AdsManager>(engine, settings);           // the scene, once
//   auto& ads = AdsManager::Of(engine);
//   ads.ShowInterstitial();                                    // fire and forget
//   ads.ShowRewardedVideo([&](bool rewarded) { ... }, true);   // true: say why no reward came
//
// Results reach the game only through the main-thread queue, drained in
// FrameStage::EndOfFrame, because a network's SDK may report from its own threads.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/multicast_event.h"
#include "platform/framework/ads/ad_provider_handler.h"
#include "platform/framework/ads/ads_callbacks.h"
#include "platform/framework/ads/ads_settings.h"
#include "platform/framework/ads/main_thread_queue.h"

namespace Kelvane {

class FloatingMessage;

class AdsManager : public EngineService {
public:
    static constexpr std::string_view kNoVideoMessage = "Network error. Please try again later";
    // A video closed before its end pays nothing: the player is told why, so the lost reward
    // does not look like a fault of the game.
    static constexpr std::string_view kVideoClosedEarlyMessage = "Watch the whole video to get the reward";
    static constexpr std::string_view kRewardLogPrefix = "[AdsManager]: Reward received: ";

    explicit AdsManager(Engine& engine, AdsSettings settings = {});
    ~AdsManager() override;
    AdsManager(const AdsManager&) = delete;
    AdsManager& operator=(const AdsManager&) = delete;

    // The engine's ads manager; std::logic_error when none was added.
    static AdsManager& Of(Engine& engine);

    // ---- wiring (before Init) ----
    // Without one, a handler that always answers "no ad" serves.
    void SetProviderHandler(std::unique_ptr<AdProviderHandler> handler);
    // The level number the player is on (1 for the first level), read by the interstitial policy.
    void SetLevelSource(std::function<int32_t()> currentLevelNumber);
    // Where the "no video" message appears; without one it goes to the log.
    void SetFloatingMessage(FloatingMessage* message) { floatingMessage_ = message; }

    // Initialises the handler, asks it for a first interstitial and rewarded video, and shows
    // the banner when the settings say so. Once.
    void Init();
    bool IsInitialized() const { return initialized_; }
    const AdsSettings& Settings() const { return settings_; }
    AdProviderHandler& Handler();

    // ---- the game's side (main thread) ----
    // Shown only when the policy allows it and the handler has one loaded: not before
    // `interstitialFirstLevel`, and not within `interstitialMinInterval` seconds (unscaled)
    // of the last one. A refused request reports false to the callback, if one is given.
    void ShowInterstitial(InterstitialCallback callback = {});
    bool CanShowInterstitial() const;

    // With no video loaded: reports false and, when `showErrorMessage` is set, shows
    // kNoVideoMessage. Otherwise keeps the callback until the handler hands a result to
    // OnRewardedVideoResult, or reports that the video could not be shown
    // (OnRewardedVideoDisplayFailed: false, and the message when asked, as with no video).
    // A video that ends without its reward (closed before its end) shows
    // kVideoClosedEarlyMessage when asked. A new request while one waits answers the earlier
    // one false, with no message: the player asked for the new one.
    void ShowRewardedVideo(RewardedVideoCallback callback, bool showErrorMessage = false);
    bool IsRewardedVideoLoaded() const;
    bool IsWaitingForRewardedVideo() const;

    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    void SetGDPR(bool state);

    // ---- the handlers' side (any thread) ----
    // The rewarded-video result entry. While a request waits, its callback is queued for the
    // main thread with `rewarded` and the wait ends; the log line "[AdsManager]: Reward
    // received: <result>" (system logs) is written there too. Otherwise nothing happens.
    void OnRewardedVideoResult(bool rewarded);
    // The video of the waiting request could not be shown after all (the network failed to
    // display it, or it went between the check and the show): the request is answered false, as
    // OnRewardedVideoResult(false) does, and the player sees kNoVideoMessage when the request
    // asked for it, as when no video is loaded. Otherwise nothing happens.
    void OnRewardedVideoDisplayFailed();
    // Runs `work` on the main thread at the end of a frame, at least `delaySeconds` of
    // unscaled time after the frame that picks it up.
    void RunOnMainThread(std::function<void()> work, float delaySeconds = 0.0f);

    // ---- events (raised by handlers, on whichever thread they report on) ----
    MulticastEvent<AdsModule> OnModuleInitialized;
    MulticastEvent<> OnInterstitialLoaded;
    MulticastEvent<> OnInterstitialDisplayed;
    MulticastEvent<> OnRewardedVideoLoaded;
    MulticastEvent<> OnRewardedVideoDisplayed;
    MulticastEvent<> OnRewardedVideoRewardReceived;

    // A handler's own queue of reports from the SDK's threads: emptied at every drain, before
    // the main-thread queue, and counted in PendingMainThreadWork, until it is removed (which
    // the handler does before it goes). Main thread.
    void AddInbox(MainThreadQueue& inbox);
    void RemoveInbox(MainThreadQueue& inbox);
    // Called on the pushing thread whenever work reaches the main-thread queue or an inbox (a
    // front end asleep while nothing moves wakes its loop). Main thread, before the SDK's
    // threads report.
    void SetWakeUp(std::function<void()> wakeUp);

    // Frame stage 8: the inboxes, results and work from other threads, then due delayed work.
    void DrainMainThreadQueue();
    size_t PendingMainThreadWork() const;
    // The unscaled time (the clock's) at which the earliest delayed work is due; infinity when
    // none waits.
    double NextDelayedWorkDue() const;

private:
    struct DelayedWork {
        double due;
        uint64_t order;
        std::function<void()> work;
    };

    void ShowMessage(std::string_view text);
    // Ends the waiting request, if any, with `rewarded`; when the request asked for messages,
    // the "no video" one too when `displayFailed`, the "whole video" one for a video shown
    // that paid nothing.
    void EndRewardedVideo(bool rewarded, bool displayFailed);
    double Now() const { return engine_.GetClock().UnscaledTimePrecise(); }

    Engine& engine_;
    AdsSettings settings_;
    std::vector<MainThreadQueue*> inboxes_;  // before handler_, which removes its own as it goes
    std::function<void()> wakeUp_;
    std::unique_ptr<AdProviderHandler> handler_;
    std::function<int32_t()> levelSource_;
    FloatingMessage* floatingMessage_ = nullptr;
    bool initialized_ = false;
    bool interstitialShown_ = false;
    double lastInterstitialTime_ = 0.0;

    MainThreadQueue queue_;
    std::vector<DelayedWork> delayed_;  // main thread only
    uint64_t delayedOrder_ = 0;

    mutable std::mutex rewardMutex_;
    RewardedVideoCallback pendingReward_;  // set while a rewarded video waits for its result
    bool pendingShowsMessage_ = false;     // its request's showErrorMessage
};

}  // namespace Kelvane
