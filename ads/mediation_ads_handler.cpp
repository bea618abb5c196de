#include "ads/mediation_ads_handler.h"

#include <algorithm>
#include <utility>

#include "platform/engine/debug_log.h"
#include "platform/framework/ads/ads_manager.h"
#include "platform/framework/ads/main_thread_queue.h"

using Kelvane::MediationAdInfo;
using Kelvane::MediationErrorCodeName;
using Kelvane::MediationErrorInfo;

// What the SDK's threads share with the handler: the events they hand over, and whether the
// handler still wants them. `open` is read and written on the main thread only.
struct MediationAdsHandler::Inbox {
    Kelvane::MainThreadQueue queue;
    bool open = true;
};

namespace {

std::string WithCode(std::string_view text, const MediationErrorInfo& error) {
    return std::string(text) + std::string(MediationErrorCodeName(error.code));
}

}  // namespace

// Makes no SDK call; that waits for Init. The inbox is created here because every subscription and
// delayed task captures it.
MediationAdsHandler::MediationAdsHandler(Kelvane::MediationSdk& sdk, std::string mediationSdkKey)
    : AdProviderHandler(Kelvane::AdsModule::Mediation),
      sdk_(sdk),
      MediationSdkKey(std::move(mediationSdkKey)),
      inbox_(std::make_shared<Inbox>()) {}

MediationAdsHandler::~MediationAdsHandler() {
    // Events the SDK still raises (a raise already under way on its thread) land in the inbox,
    // which outlives this, and are never handled.
    inbox_->open = false;
    // Only Init adds the queue, so a handler that was never initialised has nothing to remove.
    // Queued work holds a raw pointer to this handler, so the manager must stop draining the queue
    // before the handler is gone.
    if (inboxAdded_) Manager().RemoveInbox(inbox_->queue);
    for (auto& unsubscribe : unsubscribes_) unsubscribe();
}

// Returns the SDK's token, although the stored closure already takes care of unsubscribing.
// SubscribeAppOpenLoaded keeps the token as its mark that a subscription exists.
template <class... Args, class Work>
uint64_t MediationAdsHandler::Subscribe(Kelvane::SdkEvent<Args...>& event, Work onMainThread) {
    // The SDK's thread touches only the inbox: the handler, its manager and the game stay on
    // the main thread.
    const uint64_t token = event.Subscribe([inbox = inbox_, work = std::move(onMainThread)](Args... args) {
        // The arguments are copied into the queued closure because it runs at a later drain, when
        // the objects the SDK passed may no longer exist.
        inbox->queue.Push([work, args...] { work(args...); });
    });
    unsubscribes_.push_back([&event, token] { event.Unsubscribe(token); });
    return token;
}

// Delayed work goes to the manager directly and not through the inbox, so removing the inbox does
// not cancel it. The closure shares ownership of the inbox and tests open first, which keeps work
// that captured this handler from running after its destruction.
void MediationAdsHandler::Later(std::function<void()> work, float delaySeconds) {
    Manager().RunOnMainThread(
        [inbox = inbox_, work = std::move(work)] {
            if (inbox->open) work();
        },
        delaySeconds);
}

void MediationAdsHandler::Log(std::string_view text) { Kelvane::Debug::Log(text); }

// Null before Init, or when the settings hold no such container; the id getters then return an
// empty string.
const MediationAdsContainer* MediationAdsHandler::Container() const {
    return adsSettings ? adsSettings->FindProviderSettings<MediationAdsContainer>() : nullptr;
}

std::string MediationAdsHandler::GetBannerID() const {
    const auto* container = Container();
    return container ? container->androidBannerAdsId : std::string();
}
std::string MediationAdsHandler::GetInterstitialID() const {
    const auto* container = Container();
    return container ? container->androidInterstitialAdsId : std::string();
}
std::string MediationAdsHandler::GetRewardedVideoID() const {
    const auto* container = Container();
    return container ? container->androidRewardAdsId : std::string();
}
std::string MediationAdsHandler::GetAppOpenAdsID() const {
    const auto* container = Container();
    return container ? container->androidAppOpenAdsId : std::string();
}

// ---- start-up ----

void MediationAdsHandler::Init(const Kelvane::AdsSettings& settings) {
    // Only the address is kept, and ids are looked up through it at every call, so the settings
    // must outlive the handler's use of them.
    adsSettings = &settings;
    // Subscribed before InitializeSdk so that an early report is not missed. If the event comes
    // before the inbox is added to the manager, it waits in the queue.
    Subscribe(sdk_.onSdkInitialized, [this] { OnSdkInitialized(); });
    sdk_.SetSdkKey(MediationSdkKey);
    sdk_.InitializeSdk();
    // Reported now, before the SDK has finished: the manager goes on with its own start-up.
    ReportModuleInitialized();
    // The manager empties the inbox at each of its drains (and counts what waits in it).
    if (!inboxAdded_) {
        // The flag keeps the same queue from being added twice and tells the destructor that there
        // is something to remove.
        inboxAdded_ = true;
        Manager().AddInbox(inbox_->queue);
    }
}

// Runs at a drain on the main thread, not inside the SDK's callback. Ads are requested only from
// here on, once the SDK has reported that it is ready.
void MediationAdsHandler::OnSdkInitialized() {
    Log("Mediation SDK initialized");
    SetInitialized();
    SetUpInterstitials();
    SetUpRewardedVideos();
    SetUpBanner();
    SetUpAppOpenAds();
}

// Consent is collected by the SDK's own flow; the game's setting changes nothing here.
void MediationAdsHandler::SetGDPR(bool) {}

// ---- interstitials ----

void MediationAdsHandler::SetUpInterstitials() {
    auto& events = sdk_.interstitial;
    // A successful load clears the failure count, so the next failure waits 2 seconds again,
    // however long the earlier delays had grown.
    Subscribe(events.loaded, [this](const std::string&, const MediationAdInfo&) {
        Log("Interstitial loaded");
        interstitialRetryAttempt = 0;
    });
    Subscribe(events.loadFailed,
              [this](const std::string&, const MediationErrorInfo& error) { OnInterstitialLoadFailed(error); });
    // A display failure asks for a new ad at once and leaves the retry count alone; only failed
    // loads use the growing delay.
    Subscribe(events.displayFailed,
              [this](const std::string&, const MediationErrorInfo& error, const MediationAdInfo&) {
                  Log(WithCode("Interstitial failed to display with error code: ", error));
                  LoadInterstitial();
              });
    Subscribe(events.hidden, [this](const std::string&, const MediationAdInfo&) {
        Log("Interstitial dismissed");
        LoadInterstitial();
    });
    Subscribe(events.revenuePaid, [](const std::string&, const MediationAdInfo&) { Log("Interstitial revenue paid"); });
    LoadInterstitial();
}

void MediationAdsHandler::LoadInterstitial() {
    Log("interstitial add statusLoading...");
    sdk_.LoadInterstitial(GetInterstitialID());
}

namespace {

// Backs off 2, 4, 8, 16, 32, 64 seconds, then stays at 64 until a load succeeds.
float RetryDelay(int32_t attempt) { return float(1 << std::min(6, attempt)); }

}  // namespace

void MediationAdsHandler::OnInterstitialLoadFailed(const MediationErrorInfo& error) {
    const int32_t attempt = ++interstitialRetryAttempt;
    Log(WithCode("Interstitial failed to load with error code: ", error));
    Later([this] { LoadInterstitial(); }, RetryDelay(attempt));
}

void MediationAdsHandler::RequestInterstitial() {
    LoadInterstitial();
    Manager().OnInterstitialLoaded.Invoke();
}

void MediationAdsHandler::ShowInterstitialIfReady() {
    if (sdk_.IsInterstitialReady(GetInterstitialID())) {
        Log("interstitial add statusShowing");
        sdk_.ShowInterstitial(GetInterstitialID());
    } else {
        Log("interstitial add statusAd not ready");
    }
}

void MediationAdsHandler::ShowInterstitial(Kelvane::InterstitialCallback) {
    ShowInterstitialIfReady();
    Manager().OnInterstitialDisplayed.Invoke();
}

// Before Init there is no id to ask about, so the answer is false without a call to the SDK.
bool MediationAdsHandler::IsInterstitialLoaded() const {
    return adsSettings && sdk_.IsInterstitialReady(GetInterstitialID());
}

// ---- rewarded videos ----

void MediationAdsHandler::SetUpRewardedVideos() {
    auto& events = sdk_.rewarded;
    Subscribe(events.loaded, [this](const std::string&, const MediationAdInfo&) {
        Log("Rewarded ad loaded");
        rewardedRetryAttempt = 0;
    });
    Subscribe(events.loadFailed,
              [this](const std::string&, const MediationErrorInfo& error) { OnRewardedAdLoadFailed(error); });
    Subscribe(events.displayFailed,
              [this](const std::string&, const MediationErrorInfo& error, const MediationAdInfo&) {
                  Log(WithCode("Rewarded ad failed to display with error code: ", error));
                  OnRewardedAdEnded(false, /*displayFailed*/ true);
                  LoadRewardedAd();
              });
    Subscribe(events.displayed, [](const std::string&, const MediationAdInfo&) { Log("Rewarded ad displayed"); });
    Subscribe(events.clicked, [](const std::string&, const MediationAdInfo&) { Log("Rewarded ad clicked"); });
    Subscribe(events.hidden, [this](const std::string&, const MediationAdInfo&) { OnRewardedAdHidden(); });
    Subscribe(events.rewardReceived,
              [this](const std::string&, const Kelvane::MediationReward&, const MediationAdInfo&) {
                  Log("Rewarded ad received reward");
                  Manager().OnRewardedVideoRewardReceived.Invoke();
                  OnRewardedAdEnded(true);
              });
    Subscribe(events.revenuePaid, [](const std::string&, const MediationAdInfo&) { Log("Rewarded ad revenue paid"); });
    LoadRewardedAd();
}

void MediationAdsHandler::LoadRewardedAd() {
    Log("rewarded video add statusLoading...");
    sdk_.LoadRewardedAd(GetRewardedVideoID());
}

void MediationAdsHandler::ShowRewardedAd() {
    Log("rewarded video add statusShowing");
    sdk_.ShowRewardedAd(GetRewardedVideoID());
}

void MediationAdsHandler::OnRewardedAdLoadFailed(const MediationErrorInfo& error) {
    // Retried as interstitials are: without it one failure would end the videos for the run.
    const int32_t attempt = ++rewardedRetryAttempt;
    Log(WithCode("Rewarded ad failed to load with error code: ", error));
    Later([this] { LoadRewardedAd(); }, RetryDelay(attempt));
}

void MediationAdsHandler::OnRewardedAdHidden() {
    Log("Rewarded ad dismissed");
    LoadRewardedAd();
    if (rewardedResultGiven_) return;
    // Some networks report the reward after the close: the game hears "no reward" only once the
    // reward can no longer come, rather than waiting for ever. The grace belongs to this video:
    // one shown meanwhile has its own.
    Later(
        [this, video = rewardedShows_] {
            if (video == rewardedShows_) OnRewardedAdEnded(false);
        },
        kRewardAfterHiddenSeconds);
}

void MediationAdsHandler::OnRewardedAdEnded(bool rewarded, bool displayFailed) {
    // One result per video: the reward, or the display failure or close that came first.
    if (rewardedResultGiven_) return;
    rewardedResultGiven_ = true;
    if (displayFailed) Manager().OnRewardedVideoDisplayFailed();
    else Manager().OnRewardedVideoResult(rewarded);
}

void MediationAdsHandler::RequestRewardedVideo() { Manager().OnRewardedVideoLoaded.Invoke(); }

void MediationAdsHandler::ShowRewardedVideo(Kelvane::RewardedVideoCallback) {
    if (!IsRewardedVideoLoaded()) {
        Log("rewarded video add statusAd not ready");
        Manager().OnRewardedVideoDisplayFailed();
        return;
    }
    rewardedResultGiven_ = false;
    ++rewardedShows_;
    ShowRewardedAd();
    Manager().OnRewardedVideoDisplayed.Invoke();
}

bool MediationAdsHandler::IsRewardedVideoLoaded() const {
    return adsSettings && sdk_.IsRewardedAdReady(GetRewardedVideoID());
}

// ---- banner ----

void MediationAdsHandler::SetUpBanner() {
    auto& events = sdk_.banner;
    Subscribe(events.loaded, [](const std::string&, const MediationAdInfo&) { Log("Banner ad loaded"); });
    Subscribe(events.loadFailed, [](const std::string&, const MediationErrorInfo& error) {
        Log(WithCode("Banner ad failed to load with error code: ", error));
    });
    Subscribe(events.clicked, [](const std::string&, const MediationAdInfo&) { Log("Banner ad clicked"); });
    Subscribe(events.revenuePaid, [](const std::string&, const MediationAdInfo&) { Log("Banner ad revenue paid"); });
    // Always at the bottom centre, whatever the container's bannerPosition says: the game's
    // layout leaves room for it there.
    sdk_.CreateBanner(GetBannerID(), Kelvane::MediationBannerPosition::BottomCenter);
    // All four components are zero, alpha included, so nothing is drawn behind the banner.
    sdk_.SetBannerBackgroundColor(GetBannerID(), Kelvane::MediationColor{0.0f, 0.0f, 0.0f, 0.0f});
}

// The banner is created once in SetUpBanner; showing and hiding only switch that same banner,
// found by its id.
void MediationAdsHandler::BannerVisibility(bool showBanner) {
    if (showBanner) sdk_.ShowBanner(GetBannerID());
    else sdk_.HideBanner(GetBannerID());
}

void MediationAdsHandler::ShowBanner() {
    // If no app-open ad is ready, this starts loading one, and the loaded event may then show it
    // after the banner is already up.
    ShowAdIfReady();
    BannerVisibility(true);
}

void MediationAdsHandler::HideBanner() { BannerVisibility(false); }

void MediationAdsHandler::DestroyBanner() { BannerVisibility(false); }

// ---- app-open ads ----

void MediationAdsHandler::SetUpAppOpenAds() {
    auto& events = sdk_.appOpen;
    // A closed app-open ad is replaced at once. The new one is not shown on loading, because
    // appOpenAdsDisplayed is set by then; it waits for the next ShowBanner.
    Subscribe(events.hidden,
              [this](const std::string&, const MediationAdInfo&) { sdk_.LoadAppOpenAd(GetAppOpenAdsID()); });
    SubscribeAppOpenLoaded();
    Subscribe(events.displayed, [this](const std::string&, const MediationAdInfo&) { appOpenAdsDisplayed = true; });
    Subscribe(events.loadFailed,
              [](const std::string&, const MediationErrorInfo& error) { Log("[appOpenAds]" + error.ToString()); });
    // Comes after the subscriptions, so that the events of an ad shown or requested here are
    // received. With nothing ready yet, this makes the first load request.
    ShowAdIfReady();
}

void MediationAdsHandler::ShowAdIfReady() {
    if (sdk_.IsAppOpenAdReady(GetAppOpenAdsID())) {
        sdk_.ShowAppOpenAd(GetAppOpenAdsID());
        return;
    }
    // Subscribing comes before the load request so that its loaded event is caught. This matters
    // when ShowBanner runs before SetUpAppOpenAds; otherwise the subscription exists and the call
    // returns at once.
    SubscribeAppOpenLoaded();
    sdk_.LoadAppOpenAd(GetAppOpenAdsID());
}

void MediationAdsHandler::SubscribeAppOpenLoaded() {
    // One subscription at most: each would handle the same load, and could show it again before
    // the displayed event has come.
    if (appOpenLoadedToken_) return;
    // The token doubles as the "already subscribed" mark, with zero meaning none. It is never
    // reset, so the subscription lasts until the destructor.
    appOpenLoadedToken_ = Subscribe(sdk_.appOpen.loaded,
                                    [this](const std::string&, const MediationAdInfo&) { AppOpen_OnAdLoadedEvent(); });
}

void MediationAdsHandler::AppOpen_OnAdLoadedEvent() {
    Log("[appOpenAds] loaded");
    // Shows a loaded ad by itself only until the first one has been displayed. ShowAdIfReady asks
    // the SDK again, and requests another load if the ad is not ready after all.
    if (!appOpenAdsDisplayed) ShowAdIfReady();
}
