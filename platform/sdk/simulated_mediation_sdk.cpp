/*
 * Imitates an ad-mediation SDK with delays and seeded random draws in place of a network. Calls
 * change the state under one mutex and pass their events to the dispatcher, so subscribers run
 * from dispatched work and not inside the call that caused it. A full-screen ad goes from loading
 * to ready to showing, and OnTestAdClosed ends the show; showing spends the ad, so the next show
 * needs another load. Events are raised and the presenter is called with the state mutex released,
 * because either may call back into the SDK.
 */
#include "platform/sdk/simulated_mediation_sdk.h"

#include <optional>
#include <stdexcept>
#include <utility>

namespace Kelvane {

namespace {

constexpr double kRevenuePerAd = 0.001;

size_t Index(TestAdType type) { return size_t(type); }

std::string LoadErrorMessage(MediationErrorCode code) {
    switch (code) {
        case MediationErrorCode::NoFill: return "No ad to serve";
        case MediationErrorCode::NetworkError:
        case MediationErrorCode::NetworkTimeout:
        case MediationErrorCode::NoNetwork: return "The test network did not answer";
        default: return "The test ad failed to load";
    }
}

}  // namespace

// Must list the same names as SimulatedSdkBehaviourForMode, which throws for a name it does not
// handle.
bool IsSimulatedSdkMode(std::string_view mode) {
    return mode == "always" || mode == "never" || mode == "slow" || mode == "fail";
}

// Each mode starts from the default behaviour and changes only what sets it apart; "always" is the
// defaults themselves.
SimulatedSdkBehaviour SimulatedSdkBehaviourForMode(std::string_view mode) {
    SimulatedSdkBehaviour behaviour;
    if (mode == "always") return behaviour;
    if (mode == "never") {
        // A draw is at least 0 and must be below the rate to fill, so at 0 no draw can succeed.
        behaviour.fillRate = 0.0;
        behaviour.loadError = MediationErrorCode::NoFill;
        return behaviour;
    }
    if (mode == "slow") {
        behaviour.initDelay = 3.0;
        behaviour.loadDelay = 8.0;
        return behaviour;
    }
    if (mode == "fail") {
        behaviour.failToDisplay = true;
        return behaviour;
    }
    throw std::invalid_argument("unknown test ads mode \"" + std::string(mode) +
                                "\" (expected always, never, slow or fail)");
}

// The draws start from the behaviour's seed, so the same seed and the same order of finished loads
// give the same fills.
SimulatedMediationSdk::SimulatedMediationSdk(SimulatedSdkBehaviour behaviour, SdkDispatcher& dispatcher)
    : dispatcher_(dispatcher), behaviour_(behaviour), draws_(behaviour.seed) {}

SimulatedMediationSdk::~SimulatedMediationSdk() {
    // Waits for posted work running on another thread, and turns the rest into no-ops.
    std::lock_guard lock(liveness_->mutex);
    liveness_->alive = false;
}

// Wraps work so that the dispatcher may run it after the SDK is gone. The lambda shares ownership
// of the liveness record, so its mutex and flag outlive the SDK, and work may capture this or
// references to members.
void SimulatedMediationSdk::PostGuarded(double delaySeconds, std::function<void()> work) {
    dispatcher_.Post(delaySeconds, [liveness = liveness_, work = std::move(work)] {
        // Held while the work runs, so a destructor on another thread waits for it to finish.
        std::lock_guard lock(liveness->mutex);
        if (liveness->alive) work();
    });
}

// With a null presenter nothing is drawn, while loads, shows and their events go on.
void SimulatedMediationSdk::SetPresenter(TestAdPresenter* presenter) { presenter_.store(presenter); }

void SimulatedMediationSdk::SetBehaviour(SimulatedSdkBehaviour behaviour) {
    std::lock_guard lock(mutex_);
    behaviour_ = behaviour;
    // Restarts the sequence of draws, even when the seed is the same as before.
    draws_.seed(behaviour.seed);
}

SimulatedSdkBehaviour SimulatedMediationSdk::Behaviour() const {
    std::lock_guard lock(mutex_);
    return behaviour_;
}

// ---- initialisation ----

void SimulatedMediationSdk::SetSdkKey(std::string key) {
    std::lock_guard lock(mutex_);
    sdkKey_ = std::move(key);
}

const std::string& SimulatedMediationSdk::SdkKey() const {
    std::lock_guard lock(mutex_);
    return sdkKey_;
}

void SimulatedMediationSdk::InitializeSdk() {
    double delay = 0.0;
    {
        std::lock_guard lock(mutex_);
        // Calls after the first end here, whether the start is still pending or done, so
        // onSdkInitialized is not raised twice.
        if (initializing_ || initialized_.load()) return;
        initializing_ = true;
        delay = behaviour_.initDelay;
    }
    PostGuarded(delay, [this] {
        // Set before the event, so a handler that loads an ad at once is not refused by Load.
        initialized_.store(true);
        onSdkInitialized.Raise();
    });
}

bool SimulatedMediationSdk::IsInitialized() const { return initialized_.load(); }

// ---- loading ----

MediationAdInfo SimulatedMediationSdk::InfoFor(const std::string& adUnitId) const {
    return {adUnitId, std::string(kNetworkName), kRevenuePerAd};
}

// Rewarded ads fit because their events derive from the full-screen ones. Banners have an event
// set of their own, so they give null and callers must keep them away or check.
MediationFullScreenEvents* SimulatedMediationSdk::FullScreenEvents(TestAdType type) {
    switch (type) {
        case TestAdType::Interstitial: return &interstitial;
        case TestAdType::Rewarded: return &rewarded;
        case TestAdType::AppOpen: return &appOpen;
        case TestAdType::Banner: return nullptr;
    }
    return nullptr;
}

void SimulatedMediationSdk::Load(TestAdType type, const std::string& adUnitId) {
    double delay = 0.0;
    {
        std::lock_guard lock(mutex_);
        Slot& slot = slots_[Index(type)];
        // Counted before the checks below, so LoadRequests includes requests that were refused or
        // dropped.
        ++slot.loadRequests;
        // As a phone SDK does, a request before initialisation is refused (and only logged there).
        if (!initialized_.load()) return;
        // One load per type runs at a time. A request made meanwhile is dropped and gets no event
        // of its own, even for another ad unit.
        if (slot.loading) return;
        slot.loading = true;
        slot.adUnitId = adUnitId;
        delay = behaviour_.loadDelay;
    }
    PostGuarded(delay, [this, type] { FinishLoad(type); });
}

// Ends a load after its delay: decides under the lock, then raises the outcome outside it. With a
// fillRate of 0.3 a draw of 0.25 fills and a draw of 0.3 does not; a rate of 1 fills every time,
// since draws stay below 1.
void SimulatedMediationSdk::FinishLoad(TestAdType type) {
    std::string adUnitId;
    bool filled = false;
    MediationErrorCode error = MediationErrorCode::NoFill;
    {
        std::lock_guard lock(mutex_);
        Slot& slot = slots_[Index(type)];
        // Cleared before the events go out, so a handler of loadFailed can ask for another load
        // straight away.
        slot.loading = false;
        adUnitId = slot.adUnitId;
        // A draw in [0, 1) from the top 53 bits: the same on every standard library.
        const double draw = double(draws_() >> 11) * 0x1.0p-53;
        // An ad already held answers the request whatever the draw.
        filled = slot.ready || draw < behaviour_.fillRate;
        error = behaviour_.loadError;
        // Banners do not use the ready flag; bannerLoaded_ records their fill instead.
        if (filled && type != TestAdType::Banner) slot.ready = true;
    }
    if (type == TestAdType::Banner) {
        if (!filled) {
            banner.loadFailed.Raise(adUnitId, {error, LoadErrorMessage(error)});
            return;
        }
        bool visible = false;
        {
            std::lock_guard lock(mutex_);
            bannerLoaded_ = true;
            // Read under the same lock that sets bannerLoaded_. ShowBanner sets bannerVisible_ and
            // reads bannerLoaded_ under it too, so whichever comes second makes the strip appear.
            visible = bannerVisible_;
        }
        banner.loaded.Raise(adUnitId, InfoFor(adUnitId));
        if (!visible) return;
        if (TestAdPresenter* presenter = presenter_.load()) presenter->SetBannerVisible(true);
        return;
    }
    // Not null here, because the banner branch has returned.
    MediationFullScreenEvents& events = *FullScreenEvents(type);
    if (filled) events.loaded.Raise(adUnitId, InfoFor(adUnitId));
    else events.loadFailed.Raise(adUnitId, {error, LoadErrorMessage(error)});
}

bool SimulatedMediationSdk::IsReady(TestAdType type, const std::string& adUnitId) const {
    std::lock_guard lock(mutex_);
    const Slot& slot = slots_[Index(type)];
    return slot.ready && slot.adUnitId == adUnitId;
}

int SimulatedMediationSdk::LoadRequests(TestAdType type) const {
    std::lock_guard lock(mutex_);
    return slots_[Index(type)].loadRequests;
}

bool SimulatedMediationSdk::IsShowing(TestAdType type) const {
    std::lock_guard lock(mutex_);
    return slots_[Index(type)].showing;
}

// ---- showing ----

void SimulatedMediationSdk::Show(TestAdType type, const std::string& adUnitId) {
    std::optional<MediationErrorInfo> failure;
    float seconds = 0.0f;
    {
        std::lock_guard lock(mutex_);
        Slot& slot = slots_[Index(type)];
        bool anyShowing = false;
        // Looks through the slots of every type, since one full-screen ad of any kind blocks the
        // others.
        for (const Slot& other : slots_) anyShowing = anyShowing || other.showing;
        if (!slot.ready || slot.adUnitId != adUnitId) {
            failure = MediationErrorInfo{MediationErrorCode::FullscreenAdNotReady, "No ad is ready for " + adUnitId};
        } else if (anyShowing) {
            // The ready flag stays set, so the held ad can still be shown after the other one
            // closes.
            failure = MediationErrorInfo{MediationErrorCode::FullscreenAdAlreadyShowing, "Another ad is on screen"};
        } else if (behaviour_.failToDisplay) {
            slot.ready = false;  // a failed display spends the ad
            failure = MediationErrorInfo{MediationErrorCode::Unspecified, "The test ad failed to display"};
        } else {
            slot.ready = false;
            slot.showing = true;
            // Each show can earn its reward anew.
            slot.rewardGiven = false;
            // The other types pass 0 seconds to the presenter.
            if (type == TestAdType::Rewarded) seconds = behaviour_.rewardedSeconds;
        }
    }
    MediationFullScreenEvents& events = *FullScreenEvents(type);
    const MediationAdInfo info = InfoFor(adUnitId);
    if (failure) {
        // Capturing events by reference works because it is a member of this SDK and PostGuarded
        // runs the lambda only while the SDK is alive.
        PostGuarded(0.0,
                    [&events, adUnitId, info, error = *failure] { events.displayFailed.Raise(adUnitId, error, info); });
        return;
    }
    // The slot is already marked as showing, so the presenter's reports are accepted from here on.
    // Without a presenter it stays showing until OnTestAdClosed is called.
    if (TestAdPresenter* presenter = presenter_.load()) presenter->ShowFullScreen(type, seconds);
    PostGuarded(0.0, [&events, adUnitId, info] {
        events.displayed.Raise(adUnitId, info);
        events.revenuePaid.Raise(adUnitId, info);
    });
}

void SimulatedMediationSdk::OnTestAdRewardEarned() {
    std::string adUnitId;
    {
        std::lock_guard lock(mutex_);
        Slot& slot = slots_[Index(TestAdType::Rewarded)];
        // Drops a reward reported when no rewarded ad is on screen, or a second one for the same
        // show.
        if (!slot.showing || slot.rewardGiven) return;
        slot.rewardGiven = true;
        adUnitId = slot.adUnitId;
    }
    PostGuarded(0.0, [this, adUnitId] {
        rewarded.rewardReceived.Raise(adUnitId, MediationReward{"reward", 1}, InfoFor(adUnitId));
    });
}

void SimulatedMediationSdk::OnTestAdClosed(TestAdType type) {
    MediationFullScreenEvents* events = FullScreenEvents(type);
    if (!events) return;
    std::string adUnitId;
    {
        std::lock_guard lock(mutex_);
        Slot& slot = slots_[Index(type)];
        // A repeated close stops here, so hidden is raised once for each show.
        if (!slot.showing) return;
        slot.showing = false;
        adUnitId = slot.adUnitId;
    }
    // Posted with no delay like the reward, and equal due times run in post order, so a reward
    // earned before the close is reported before hidden.
    PostGuarded(0.0, [this, events, adUnitId] { events->hidden.Raise(adUnitId, InfoFor(adUnitId)); });
}

// ---- full-screen ads by type ----

void SimulatedMediationSdk::LoadInterstitial(const std::string& adUnitId) { Load(TestAdType::Interstitial, adUnitId); }
bool SimulatedMediationSdk::IsInterstitialReady(const std::string& adUnitId) const {
    return IsReady(TestAdType::Interstitial, adUnitId);
}
void SimulatedMediationSdk::ShowInterstitial(const std::string& adUnitId) { Show(TestAdType::Interstitial, adUnitId); }

void SimulatedMediationSdk::LoadRewardedAd(const std::string& adUnitId) { Load(TestAdType::Rewarded, adUnitId); }
bool SimulatedMediationSdk::IsRewardedAdReady(const std::string& adUnitId) const {
    return IsReady(TestAdType::Rewarded, adUnitId);
}
void SimulatedMediationSdk::ShowRewardedAd(const std::string& adUnitId) { Show(TestAdType::Rewarded, adUnitId); }

void SimulatedMediationSdk::LoadAppOpenAd(const std::string& adUnitId) { Load(TestAdType::AppOpen, adUnitId); }
bool SimulatedMediationSdk::IsAppOpenAdReady(const std::string& adUnitId) const {
    return IsReady(TestAdType::AppOpen, adUnitId);
}
void SimulatedMediationSdk::ShowAppOpenAd(const std::string& adUnitId) { Show(TestAdType::AppOpen, adUnitId); }

// ---- banner ----

void SimulatedMediationSdk::CreateBanner(const std::string& adUnitId, MediationBannerPosition position) {
    {
        std::lock_guard lock(mutex_);
        // Only the first call counts: a later one changes neither the position nor the ad unit and
        // starts no load.
        if (bannerCreated_) return;
        bannerCreated_ = true;
        bannerPosition_ = position;
    }
    // The strip appears once its ad has filled (and only while it is meant to show).
    Load(TestAdType::Banner, adUnitId);
}

void SimulatedMediationSdk::SetBannerBackgroundColor(const std::string&, MediationColor color) {
    std::lock_guard lock(mutex_);
    bannerColor_ = color;
}

void SimulatedMediationSdk::ShowBanner(const std::string&) {
    bool created = false;
    {
        std::lock_guard lock(mutex_);
        // Remembered even before the banner exists or has filled; FinishLoad then shows the strip
        // when the ad arrives.
        bannerVisible_ = true;
        created = bannerCreated_ && bannerLoaded_;
    }
    if (!created) return;
    if (TestAdPresenter* presenter = presenter_.load()) presenter->SetBannerVisible(true);
}

void SimulatedMediationSdk::HideBanner(const std::string&) {
    bool created = false;
    {
        std::lock_guard lock(mutex_);
        bannerVisible_ = false;
        // Unlike ShowBanner this does not wait for a fill: hiding is passed on as soon as the
        // banner was created, and the cleared flag keeps a later fill from showing it.
        created = bannerCreated_;
    }
    if (!created) return;
    if (TestAdPresenter* presenter = presenter_.load()) presenter->SetBannerVisible(false);
}

bool SimulatedMediationSdk::IsBannerCreated() const {
    std::lock_guard lock(mutex_);
    return bannerCreated_;
}

// Tells whether a created banner is meant to show, not whether its ad has filled: bannerLoaded_ is
// not consulted.
bool SimulatedMediationSdk::IsBannerVisible() const {
    std::lock_guard lock(mutex_);
    return bannerCreated_ && bannerVisible_;
}

}  // namespace Kelvane
