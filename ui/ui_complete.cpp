#include "ui/ui_complete.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "board/game_controller.h"
#include "board/level_controller.h"
#include "platform/engine/scene_object.h"
#include "platform/framework/currency/currency_store.h"
#include "platform/framework/tween/tween.h"
#include "platform/framework/ui/currency_panel.h"
#include "platform/framework/ui/graphic.h"
#include "platform/framework/ui/page_controller.h"
#include "platform/framework/ui/rect_transform.h"
#include "platform/framework/ui/scalable_object.h"
#include "store/currency_cloud.h"

namespace Kelvane::Dunmoor {

namespace {

constexpr float kRevealDelay = 0.3f;
constexpr float kCountUpDuration = 0.3f;
constexpr float kPopMultiplier = 1.1f;
constexpr float kPopDuration = 0.5f;
constexpr float kPulseMultiplier = 1.1f;
constexpr float kPulseHalf = 0.2f;
constexpr int32_t kRewardCoins = 10;

// As a number reads, whatever the locale: 10 gives "10", 2.5 gives "2.5" (to the thousandth).
std::string FormatAmount(float amount) {
    if (!std::isfinite(amount)) return "0";
    const long long thousandths = std::llround(std::clamp(double(amount), -1e15, 1e15) * 1000.0);
    const unsigned long long magnitude = thousandths < 0 ? 0ull - static_cast<unsigned long long>(thousandths)
                                                         : static_cast<unsigned long long>(thousandths);
    // Appended rather than concatenated: g++ 12's -Wrestrict misreads `literal + std::string` here.
    std::string text = thousandths < 0 ? "-" : "";
    text += std::to_string(magnitude / 1000);
    if (unsigned long long fraction = magnitude % 1000; fraction != 0) {
        std::string digits = std::to_string(fraction + 1000).substr(1);
        while (digits.back() == '0') digits.pop_back();
        text += '.';
        text += digits;
    }
    return text;
}

void SetActive(TextLabel* label, bool active) {
    if (label) label->GetSceneObject().SetActive(active);
}

}  // namespace

UIComplete::UIComplete() : coinsHash(CurrencyCloud::StringToHash(COINS_CLOUD)) {}

void UIComplete::Initialise() {
    GetSceneObject().SetActive(false);
    SetActive(rewardAmountText, false);
    // A coin counter that shows the balance follows it from now on.
    if (coinsLabel)
        if (auto* counter = coinsLabel->GetSceneObject().GetComponent<CurrencyPanel>()) counter->Initialise();
}

void UIComplete::PlayShowAnimation() {
    if (isPageDisplayed) return;
    GetSceneObject().SetActive(true);
    // Shown before the index advances: the number of the level just completed.
    if (levelText) levelText->text = "LEVEL " + std::to_string(GameController::PlayedLevelIndex(GetEngine()) + 1);
    ShowResult();
    PageController::OnPageOpened(this);
    // Linked to the page's object only for its destruction: a page hidden early still pays.
    TweenService::Of(GetEngine()).DelayedCall(kRevealDelay, [this] { RevealReward(); }).LinkTo(GetSceneObject());
}

void UIComplete::RevealReward() {
    SetActive(rewardAmountText, true);
    if (coinsLabel) coinsLabel->Show(true, kPopMultiplier, kPopDuration);
    ShowRewardLabel(float(Reward()), false, kCountUpDuration, [this] { PulseReward(); });
}

void UIComplete::PulseReward() {
    if (!rewardLabel) return SendCoins();
    // The pop may still be settling: it ends here, so the pulse alone drives the scale.
    rewardLabel->Show(true, kPopMultiplier, kPopDuration);
    TweenService& tweens = TweenService::Of(GetEngine());
    Transform& element = rewardLabel->GetTransform();
    const Vec3 normal = rewardLabel->FullScale();
    tweens.Scale(element, normal * kPulseMultiplier, kPulseHalf)
        .SetEase(Ease::Linear)
        .OnComplete([this, &tweens, &element, normal] {
            tweens.Scale(element, normal, kPulseHalf).SetEase(Ease::Linear).OnComplete([this] { SendCoins(); });
        });
}

void UIComplete::SendCoins() {
    RectTransform* reward = rewardLabel ? rewardLabel->Rect() : nullptr;
    RectTransform* counter = coinsLabel ? coinsLabel->Rect() : nullptr;
    // Nothing to fly between, or nothing to pay: the reward is paid all the same.
    if (!reward || !counter || Reward() == 0) return PayReward();
    // The reward is paid when its first coin lands on the counter, and only then.
    CurrencyCloud::SpawnCurrency(coinsHash, *reward, *counter, kRewardCoins, "", [this] { PayReward(); });
}

// Through the currency store's addition, which stops at the largest balance instead of wrapping.
void UIComplete::PayReward() {
    const int32_t reward = Reward();
    if (reward == 0) return;
    CurrencyStore::Add(GetEngine(), CurrencyType::Coins, reward);
    // The save has written the reward ahead since the level was solved; the balance holds it now.
    GameController::OnLevelRewardPaid(GetEngine(), reward);
}

// The solve's reward; a page shown without a solve (a test's) pays a level's.
int32_t UIComplete::Reward() {
    const auto solve = GameController::LastSolve(GetEngine());
    return solve ? solve->reward : LevelController::RewardPerLevel(GetEngine());
}

void UIComplete::ShowResult() {
    const auto solve = GameController::LastSolve(GetEngine());
    if (movesText) {
        movesText->GetSceneObject().SetActive(solve.has_value());
        if (solve) movesText->text = "Moves " + std::to_string(solve->moves) + "   Par " + std::to_string(solve->par);
    }
    for (int32_t i = 0; i < 3; ++i) {
        if (!starImages[i]) continue;
        starImages[i]->GetSceneObject().SetActive(solve.has_value());
        const bool filled = solve && i < solve->stars;
        starImages[i]->sprite = filled ? "star" : "star_empty";
    }
}

void UIComplete::PlayHideAnimation() {
    if (!isPageDisplayed) return;
    GetSceneObject().SetActive(false);
    SetActive(rewardAmountText, false);
    PageController::OnPageClosed(this);
}

void UIComplete::ShowRewardLabel(float rewardAmounts, bool immediately, float duration, Callback onComplted) {
    if (rewardLabel) rewardLabel->Show(immediately, kPopMultiplier, kPopDuration);
    if (immediately) {
        SetRewardAmountText(FormatAmount(rewardAmounts).c_str());
        if (onComplted) onComplted();
        return;
    }
    SetRewardAmountText("0");
    TweenHandle count = TweenService::Of(GetEngine()).Value(0.0f, rewardAmounts, duration, [this](float value) {
        SetRewardAmountText(std::to_string(int32_t(value)).c_str());
    });
    count.SetEase(Ease::Linear).LinkTo(GetSceneObject());
    if (onComplted) count.OnComplete(std::move(onComplted));
}

void UIComplete::SetRewardAmountText(const char* amount) {
    if (rewardAmountText) rewardAmountText->text = std::string("+") + amount;
}

}  // namespace Kelvane::Dunmoor
