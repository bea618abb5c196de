#include "scene/test_ad_screen.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "board/swipe.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/framework/ui/button.h"
#include "platform/framework/ui/canvas.h"
#include "platform/framework/ui/graphic.h"
#include "platform/framework/ui/pointer_router.h"
#include "platform/framework/ui/rect_transform.h"
#include "platform/sdk/simulated_mediation_sdk.h"
#include "scene/page_builder.h"

namespace Kelvane::Dunmoor {

namespace {

const char* TypeCaption(TestAdType type) {
    switch (type) {
        case TestAdType::Interstitial: return "Interstitial";
        case TestAdType::Rewarded: return "Rewarded video";
        case TestAdType::AppOpen: return "App open";
        case TestAdType::Banner: return "Banner";
    }
    return "";
}

}  // namespace

void TestAdScreen::ShowFullScreen(TestAdType type, float seconds) {
    std::lock_guard lock(mutex_);
    requests_.push_back({.kind = Request::Kind::FullScreen, .type = type, .seconds = seconds});
}

void TestAdScreen::SetBannerVisible(bool visible) {
    std::lock_guard lock(mutex_);
    requests_.push_back({.kind = Request::Kind::Banner, .visible = visible});
}

void TestAdScreen::Awake() {
    if (fullScreenPage) fullScreenPage->SetActive(false);
    if (bannerStrip) bannerStrip->SetActive(false);
    if (closeButton) closeButton->onClick += Delegate<void()>::Bind<&TestAdScreen::Close>(this);
}

void TestAdScreen::Update() {
    ApplyRequests();
    // The frame an ad appears in does not count towards its countdown.
    if (showing_ == TestAdType::Rewarded && !shownThisFrame_) Count(GetEngine().GetClock().UnscaledDeltaTime());
    shownThisFrame_ = false;
}

void TestAdScreen::ApplyRequests() {
    {
        std::lock_guard lock(mutex_);
        applying_.swap(requests_);
    }
    for (const Request& request : applying_) {
        if (request.kind == Request::Kind::Banner) {
            bannerShown_ = request.visible;
            if (bannerStrip) bannerStrip->SetActive(request.visible);
        } else if (showing_) {
            waiting_.push_back({request.type, request.seconds});
        } else {
            Present({request.type, request.seconds});
        }
    }
    applying_.clear();
}

void TestAdScreen::Present(const PendingAd& ad) {
    showing_ = ad.type;
    secondsLeft_ = ad.type == TestAdType::Rewarded ? std::max(ad.seconds, 0.0f) : 0.0f;
    rewardEarned_ = false;
    shownThisFrame_ = true;
    if (typeLabel) typeLabel->text = TypeCaption(ad.type);
    RefreshCountdown();
    if (fullScreenPage) fullScreenPage->SetActive(true);
    BlockInput();
}

void TestAdScreen::Count(float unscaledSeconds) {
    if (rewardEarned_) return;
    secondsLeft_ = std::max(0.0f, secondsLeft_ - unscaledSeconds);
    if (secondsLeft_ <= 0.0f) {
        rewardEarned_ = true;
        if (sdk) sdk->OnTestAdRewardEarned();
    }
    RefreshCountdown();
}

void TestAdScreen::RefreshCountdown() {
    if (!countdownLabel) return;
    if (showing_ != TestAdType::Rewarded) countdownLabel->text.clear();
    else if (rewardEarned_) countdownLabel->text = "Reward earned";
    else countdownLabel->text = "Reward in " + std::to_string(int(std::ceil(secondsLeft_))) + " s";
}

void TestAdScreen::Close() {
    if (!showing_) return;
    const TestAdType closed = *showing_;
    showing_.reset();
    secondsLeft_ = 0.0f;
    if (fullScreenPage) fullScreenPage->SetActive(false);
    if (!waiting_.empty()) {
        const PendingAd next = waiting_.front();
        waiting_.pop_front();
        Present(next);
    } else {
        UnblockInput();
    }
    if (sdk) sdk->OnTestAdClosed(closed);
}

void TestAdScreen::BlockInput() {
    if (blocking_) return;
    blocking_ = true;
    swipeClaim_.Hold(GetEngine());
    // The board's detector forgets the swipe it was following and any flag it had set: a flag is
    // kept while the detector is off, and the board would take it once per slide.
    if (Swipe* swipe = Swipe::Find(GetEngine())) swipe->Forget();
    // A press on something beneath (or a scroll in the store) ends here, without a click.
    if (router) router->Cancel();
}

void TestAdScreen::UnblockInput() {
    if (!blocking_) return;
    blocking_ = false;
    swipeClaim_.Release();
}

void TestAdScreen::OnDestroy() {
    if (onDestroyed) std::exchange(onDestroyed, nullptr)();
    // An ad still on the screen lets go of the board's swipes with it.
    swipeClaim_.Release();
    blocking_ = false;
}

TestAdScreen& BuildTestAdScreen(Engine& engine, Canvas& canvas) {
    // The screen wakes once it is wired, wherever it is built.
    Engine::BuildScope scope(engine);
    PagesBuilder build(engine);
    const Palette& palette = build.palette;
    RectTransform& root = build.Stretched(canvas.GetSceneObject(), "TestAdScreen");
    auto& screen = root.GetSceneObject().AddComponent<TestAdScreen>();

    // First, so that a full-screen ad covers it. Drawn only: what lies beneath the strip stays within reach.
    RectTransform& banner = build.Element(root.GetSceneObject(), "TestBanner", {0.0f, 0.0f}, {1.0f, 0.0f}, kBottom,
                                          {0.0f, 0.0f}, {0.0f, kBannerHeight});
    build.Backdrop(banner, Color::FromHex(0xE8E2D0)).raycastTarget = false;
    build.Caption(banner.GetSceneObject(), "Test banner", 56, Color::FromHex(0x2E1F16));
    screen.bannerStrip = &banner.GetSceneObject();

    // An opaque page that catches every press before the pages beneath get it.
    RectTransform& page = build.Stretched(root.GetSceneObject(), "TestAdPage");
    build.Backdrop(page, Color::FromHex(0x1B2430));
    SceneObject& pageObject = page.GetSceneObject();
    build.Text(build.Element(pageObject, "TestAdTitle", kCentre, {0.0f, 420.0f}, {900.0f, 200.0f}), "TEST AD", 150,
               palette.gold);
    screen.typeLabel = &build.Text(build.Element(pageObject, "TestAdType", kCentre, {0.0f, 220.0f}, {900.0f, 130.0f}),
                                   "", 90, palette.text);
    screen.countdownLabel = &build.Text(
        build.Element(pageObject, "TestAdCountdown", kCentre, {0.0f, 0.0f}, {900.0f, 110.0f}), "", 64, palette.text);
    screen.closeButton = &build.MakeButton(pageObject, std::string(TestAdScreen::kCloseButtonName), kTopRight,
                                           {-kMargin, -kMargin}, {260.0f, kTouch}, "Close", palette.button, 60);
    screen.fullScreenPage = &pageObject;

    scope.Close();
    return screen;
}

}  // namespace Kelvane::Dunmoor
