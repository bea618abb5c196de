/*
 * Every result travels as a closure pushed onto queue_, and DrainMainThreadQueue, hooked to the
 * end of the frame, is where the game's callbacks run. Show requests first check policy or
 * loading; refused ones queue a false answer, accepted ones go to the handler. A rewarded request
 * waits in pendingReward_ under rewardMutex_ until a report takes it out, which may happen on
 * another thread. Delayed work passes through queue_ into delayed_, so that list needs no lock.
 * The wiring belongs before Init, which fixes the handler for good.
 */
#include "platform/framework/ads/ads_manager.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/engine/debug_log.h"
#include "platform/framework/ads/no_ads_handler.h"
#include "platform/framework/ui/floating_message.h"

namespace Kelvane {

AdsManager::AdsManager(Engine& engine, AdsSettings settings) : engine_(engine), settings_(std::move(settings)) {
    engine_.Hook(FrameStage::EndOfFrame) += Delegate<void()>::Bind<&AdsManager::DrainMainThreadQueue>(this);
}

AdsManager::~AdsManager() {
    // The hook holds a pointer to this manager, so the same binding must come off before the
    // members go.
    engine_.Hook(FrameStage::EndOfFrame) -= Delegate<void()>::Bind<&AdsManager::DrainMainThreadQueue>(this);
}

AdsManager& AdsManager::Of(Engine& engine) {
    if (AdsManager* manager = engine.FindService<AdsManager>()) return *manager;
    // Not made on demand: the manager needs the game's ads settings, and one made with defaults
    // would quietly show no ads.
    throw std::logic_error("AdsManager is not installed on this engine: the scene adds it with its ads settings");
}

void AdsManager::SetProviderHandler(std::unique_ptr<AdProviderHandler> handler) {
    // A refused handler is destroyed with the argument, and the current one stays in place.
    if (initialized_) {
        Debug::LogError("[AdsManager]: the provider handler can't be replaced after Init");
        return;
    }
    handler_ = std::move(handler);
    // Handlers reach the manager through this pointer, so it must be set before their Init runs. A
    // null handler is accepted here: Handler() then puts a NoAdsHandler in its place.
    if (handler_) handler_->manager_ = this;
}

void AdsManager::SetLevelSource(std::function<int32_t()> currentLevelNumber) {
    levelSource_ = std::move(currentLevelNumber);
}

AdProviderHandler& AdsManager::Handler() {
    if (!handler_) SetProviderHandler(std::make_unique<NoAdsHandler>());
    return *handler_;
}

void AdsManager::Init() {
    if (initialized_) return;
    AdProviderHandler& handler = Handler();
    // Set before the handler is called: a nested Init returns at once, and the handler can't be
    // replaced while it is starting.
    initialized_ = true;
    handler.Init(settings_);
    handler.RequestInterstitial();
    handler.RequestRewardedVideo();
    if (settings_.showBannerOnStart) handler.ShowBanner();
}

// ---- interstitials ----

bool AdsManager::CanShowInterstitial() const {
    // No level source: the level rule can't be judged, and a new player must not see one.
    if (!levelSource_ || levelSource_() < settings_.interstitialFirstLevel) return false;
    // The flag lets the first ad through, since a last time of 0 would otherwise count as a
    // showing. With an interval of 30 and an ad at 100, a request at 129 is refused and one at 130
    // passes.
    if (interstitialShown_ && Now() - lastInterstitialTime_ < double(settings_.interstitialMinInterval)) return false;
    return handler_ && handler_->IsInterstitialLoaded();
}

void AdsManager::ShowInterstitial(InterstitialCallback callback) {
    if (!CanShowInterstitial()) {
        if (callback) queue_.Push([callback = std::move(callback)] { callback(false); });
        return;
    }
    // The interval runs from the request, so an ad that then fails to display uses it up too.
    interstitialShown_ = true;
    lastInterstitialTime_ = Now();
    InterstitialCallback toMainThread;
    if (callback) {
        // Copies of the std::function share this flag, and the atomic exchange lets a single
        // report through even when two threads answer together.
        auto once = std::make_shared<std::atomic<bool>>(false);
        toMainThread = [this, once, callback = std::move(callback)](bool displayed) {
            if (once->exchange(true)) return;
            queue_.Push([callback, displayed] { callback(displayed); });
        };
    }
    handler_->ShowInterstitial(std::move(toMainThread));
}

// ---- rewarded videos ----

bool AdsManager::IsRewardedVideoLoaded() const { return handler_ && handler_->IsRewardedVideoLoaded(); }

bool AdsManager::IsWaitingForRewardedVideo() const {
    std::lock_guard lock(rewardMutex_);
    return bool(pendingReward_);
}

void AdsManager::ShowRewardedVideo(RewardedVideoCallback callback, bool showErrorMessage) {
    // pendingReward_ doubles as the "waiting" flag, so an empty callback would look like no
    // request at all.
    if (!callback) callback = [](bool) {};
    if (!IsRewardedVideoLoaded()) {
        if (showErrorMessage) ShowMessage(kNoVideoMessage);
        queue_.Push([callback = std::move(callback)] { callback(false); });
        return;
    }
    RewardedVideoCallback superseded;
    {
        // The new request is stored before the handler is asked, because the result may come back
        // during that call or from another thread.
        std::lock_guard lock(rewardMutex_);
        superseded = std::exchange(pendingReward_, std::move(callback));
        pendingShowsMessage_ = showErrorMessage;
    }
    if (superseded) queue_.Push([superseded = std::move(superseded)] { superseded(false); });
    handler_->ShowRewardedVideo([this](bool rewarded) { OnRewardedVideoResult(rewarded); });
}

void AdsManager::OnRewardedVideoResult(bool rewarded) { EndRewardedVideo(rewarded, /*displayFailed*/ false); }

void AdsManager::OnRewardedVideoDisplayFailed() { EndRewardedVideo(false, /*displayFailed*/ true); }

void AdsManager::EndRewardedVideo(bool rewarded, bool displayFailed) {
    RewardedVideoCallback callback;
    std::string_view message;
    {
        std::lock_guard lock(rewardMutex_);
        if (!pendingReward_) return;
        // Taking the callback out under the lock ends the wait, so a second report finds nothing
        // and returns.
        callback = std::exchange(pendingReward_, nullptr);
        // A failed display also arrives with rewarded false, so it is tested first to get its own
        // message.
        if (pendingShowsMessage_ && displayFailed) message = kNoVideoMessage;
        else if (pendingShowsMessage_ && !rewarded) message = kVideoClosedEarlyMessage;
    }
    // The log and the message come on the main thread too: log listeners and the floating
    // message are not thread-safe.
    const bool log = settings_.systemLogs;
    queue_.Push([this, callback = std::move(callback), rewarded, log, message] {
        if (!message.empty()) ShowMessage(message);
        if (log) Debug::Log(std::string(kRewardLogPrefix) + (rewarded ? "true" : "false"));
        callback(rewarded);
    });
}

// ---- banner and consent ----

void AdsManager::ShowBanner() { Handler().ShowBanner(); }
void AdsManager::HideBanner() { Handler().HideBanner(); }
void AdsManager::DestroyBanner() { Handler().DestroyBanner(); }
void AdsManager::SetGDPR(bool state) { Handler().SetGDPR(state); }

// ---- main thread ----

void AdsManager::RunOnMainThread(std::function<void()> work, float delaySeconds) {
    if (!work) return;
    if (delaySeconds <= 0.0f) {
        queue_.Push(std::move(work));
        return;
    }
    // The delay counts from the drain that runs this closure: 2 seconds picked up at 10.0 fall due
    // at 12.0.
    queue_.Push([this, delaySeconds, work = std::move(work)]() mutable {
        delayed_.push_back({Now() + double(delaySeconds), delayedOrder_++, std::move(work)});
    });
}

void AdsManager::AddInbox(MainThreadQueue& inbox) {
    // An inbox added after SetWakeUp still gets the current wake-up.
    inbox.SetWakeUp(wakeUp_);
    inboxes_.push_back(&inbox);
}

void AdsManager::RemoveInbox(MainThreadQueue& inbox) {
    std::erase(inboxes_, &inbox);
    inbox.SetWakeUp({});
}

void AdsManager::SetWakeUp(std::function<void()> wakeUp) {
    wakeUp_ = std::move(wakeUp);
    queue_.SetWakeUp(wakeUp_);
    for (MainThreadQueue* inbox : inboxes_) inbox->SetWakeUp(wakeUp_);
}

size_t AdsManager::PendingMainThreadWork() const {
    size_t pending = queue_.Pending();
    for (const MainThreadQueue* inbox : inboxes_) pending += inbox->Pending();
    return pending;
}

double AdsManager::NextDelayedWorkDue() const {
    double due = std::numeric_limits<double>::infinity();
    for (const DelayedWork& entry : delayed_) due = std::min(due, entry.due);
    return due;
}

void AdsManager::DrainMainThreadQueue() {
    // A report's handling may remove an inbox: the walk goes over a copy and skips those gone.
    const std::vector<MainThreadQueue*> inboxes = inboxes_;
    for (MainThreadQueue* inbox : inboxes)
        if (std::find(inboxes_.begin(), inboxes_.end(), inbox) != inboxes_.end()) inbox->Drain();
    // Drained after the inboxes, so a result that an inbox report pushes here is already waiting.
    queue_.Drain();
    if (delayed_.empty()) return;
    const double now = Now();
    // Due entries leave delayed_ before any of them runs, so their work can't disturb the walk
    // over the list.
    std::vector<DelayedWork> due;
    for (auto it = delayed_.begin(); it != delayed_.end();) {
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = delayed_.erase(it);
        } else {
            ++it;
        }
    }
    // Erasing keeps insertion order, not due order. Entries as (due, order) of (5, 1), (4, 2) and
    // (5, 0) run as (4, 2), (5, 0), (5, 1).
    std::sort(due.begin(), due.end(), [](const DelayedWork& a, const DelayedWork& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (DelayedWork& entry : due) entry.work();
}

void AdsManager::ShowMessage(std::string_view text) {
    if (floatingMessage_) floatingMessage_->Show(std::string(text));
    else Debug::Log(text);
}

}  // namespace Kelvane
