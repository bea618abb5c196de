#include "scene/game_ads.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "ads/ads_content.h"
#include "ads/mediation_ads_handler.h"
#include "platform/framework/ads/ads_manager.h"
#include "platform/sdk/sdk_dispatcher.h"
#include "platform/sdk/simulated_mediation_sdk.h"
#include "scene/test_ad_screen.h"

namespace Kelvane::Dunmoor {

namespace {

// The SDK's dispatcher behind a door that closes: after Close no work runs any more, on any
// thread (a worker is joined), and later posts are dropped. So the SDK can stop reporting while
// the ads manager and its handler still stand, whatever order they go in afterwards.
class ClosableDispatcher final : public SdkDispatcher {
public:
    explicit ClosableDispatcher(bool workerThread) {
#ifndef __EMSCRIPTEN__
        if (workerThread) {
            inner_ = std::make_unique<WorkerThreadSdkDispatcher>();
            return;
        }
#else
        (void)workerThread;
#endif
        auto manual = std::make_unique<ManualSdkDispatcher>();
        manual_ = manual.get();
        inner_ = std::move(manual);
    }
    ~ClosableDispatcher() override { Close(); }

    bool IsOpen() {
        std::lock_guard lock(mutex_);
        return inner_ != nullptr;
    }

    void Post(double delaySeconds, std::function<void()> work) override {
        std::lock_guard lock(mutex_);
        if (!inner_) return;
        inner_->Post(delaySeconds, [watch = watch_, work = std::move(work)] {
            work();
            watch->WakeUp();
        });
    }

    // Any thread: called after each piece of work has run (a sleeping front end wakes up).
    void SetWakeUp(std::function<void()> wakeUp) {
        std::lock_guard lock(watch_->mutex);
        watch_->wakeUp = std::move(wakeUp);
    }

    // Main thread: the manual dispatcher's time until its earliest work is due; infinity
    // for a worker thread, which wakes its front end itself, and when nothing waits.
    double SecondsToNextWork() {
        std::lock_guard lock(mutex_);
        return manual_ ? manual_->SecondsToNextDue() : std::numeric_limits<double>::infinity();
    }

    // Main thread. Work that runs here may post again: the lock is not held meanwhile.
    void Advance(double seconds) {
        if (manual_) manual_->Advance(seconds);
    }

    void Close() {
        std::unique_ptr<SdkDispatcher> closing;
        {
            std::lock_guard lock(mutex_);
            closing = std::move(inner_);
            manual_ = nullptr;
        }
        // A worker's running work may still post while it is joined: it finds the door shut.
        closing.reset();
    }

private:
    // What the posted work shares with the dispatcher, even after it has closed.
    struct Watch {
        void WakeUp() {
            std::lock_guard lock(mutex);
            if (wakeUp) wakeUp();
        }
        std::mutex mutex;
        std::function<void()> wakeUp;  // guarded by mutex
    };

    std::mutex mutex_;
    std::unique_ptr<SdkDispatcher> inner_;   // guarded by mutex_
    ManualSdkDispatcher* manual_ = nullptr;  // main thread; inside inner_
    std::shared_ptr<Watch> watch_ = std::make_shared<Watch>();
};

}  // namespace

struct GameAds::SdkStack {
    SdkStack(SimulatedSdkBehaviour behaviour, bool workerThread)
        : dispatcher(workerThread), sdk(behaviour, dispatcher) {}

    ClosableDispatcher dispatcher;
    SimulatedMediationSdk sdk;  // after the dispatcher it posts to
};

namespace {

// The ads manager's settings outlive its handler (they are declared before it), so this record
// keeps the SDK the handler subscribed to alive until the handler has unsubscribed, whether
// the manager or GameAds goes last.
class SdkStackKeeper final : public AdsProviderSettings {
public:
    explicit SdkStackKeeper(std::shared_ptr<GameAds::SdkStack> stack) : stack_(std::move(stack)) {}

private:
    std::shared_ptr<GameAds::SdkStack> stack_;
};

}  // namespace

GameAds& GameAds::Install(Engine& engine, const GameAdsOptions& options) {
    if (engine.FindService<AdsManager>())
        throw std::logic_error("the engine has an ads manager already: the game's ads install their own");
    AdsContent content = ShippedAdsContent();
    const SimulatedSdkBehaviour behaviour =
        options.mode.empty() ? content.simulated : SimulatedSdkBehaviourForMode(options.mode);
    auto stack = std::make_shared<SdkStack>(behaviour, options.workerThread);

    AdsSettings settings = std::move(content.settings);
    settings.providerSettings.push_back(std::make_shared<SdkStackKeeper>(stack));
    AdsManager& manager = engine.AddService<AdsManager>(engine, std::move(settings));
    manager.SetProviderHandler(std::make_unique<MediationAdsHandler>(stack->sdk, std::move(content.mediationSdkKey)));
    return engine.AddService<GameAds>(engine, std::move(stack), manager);
}

GameAds* GameAds::Find(const Engine& engine) { return engine.FindService<GameAds>(); }

GameAds::GameAds(Engine& engine, std::shared_ptr<SdkStack> stack, AdsManager& manager)
    : engine_(engine), stack_(std::move(stack)), manager_(manager) {
    // Before the end of the frame, where the ads manager takes what the SDK reported to the game.
    engine_.Hook(FrameStage::DelayedCalls) += Delegate<void()>::Bind<&GameAds::AdvanceDispatcher>(this);
}

GameAds::~GameAds() {
    engine_.Hook(FrameStage::DelayedCalls) -= Delegate<void()>::Bind<&GameAds::AdvanceDispatcher>(this);
    DetachScreen();
    stack_->dispatcher.Close();
}

SimulatedMediationSdk& GameAds::Sdk() { return stack_->sdk; }

void GameAds::AttachScreen(TestAdScreen& screen) {
    // Detaching closes the dispatcher for good, so a second screen would never hear the SDK.
    if (screen_ || !stack_->dispatcher.IsOpen())
        throw std::logic_error("the game's ads draw on one test-ad screen only");
    screen_ = &screen;
    screen.sdk = &stack_->sdk;
    screen.onDestroyed = [this] { DetachScreen(); };
    stack_->sdk.SetPresenter(&screen);
}

void GameAds::DetachScreen() {
    if (!screen_) return;
    // First the SDK stops reporting (its worker is joined), so that no thread is still inside
    // the screen when the SDK forgets it.
    stack_->dispatcher.Close();
    stack_->sdk.SetPresenter(nullptr);
    screen_->sdk = nullptr;
    screen_->onDestroyed = nullptr;
    screen_ = nullptr;
}

void GameAds::SetWakeUp(std::function<void()> wakeUp) { stack_->dispatcher.SetWakeUp(std::move(wakeUp)); }

double GameAds::SecondsToNextSdkWork() const { return stack_->dispatcher.SecondsToNextWork(); }

void GameAds::AdvanceDispatcher() { stack_->dispatcher.Advance(double(engine_.GetClock().UnscaledDeltaTime())); }

}  // namespace Kelvane::Dunmoor
