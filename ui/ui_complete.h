#pragma once
// The completion page: the number of the level just solved, its moves against its par, the stars
// they earn and its reward, counted up, pulsed and sent as a cloud of coins to the coin counter;
// the reward is paid into the coin balance when the first coin lands (a replay that pays
// nothing shows "+0" and sends no coins).
#include <cstdint>

#include "platform/engine/delegate.h"
#include "platform/framework/ui/ui_page.h"

namespace Kelvane {
class Image;
class ScalableObject;
class TextLabel;
}  // namespace Kelvane

namespace Kelvane::Dunmoor {

class UIComplete : public UIPage {
public:
    static constexpr const char* COINS_CLOUD = "Coins";

    UIComplete();

    // Set in the scene.
    TextLabel* levelText = nullptr;
    TextLabel* rewardText = nullptr;  // authored; the page does not write it
    ScalableObject* rewardLabel = nullptr;
    TextLabel* rewardAmountText = nullptr;
    ScalableObject* coinsLabel = nullptr;  // the coin counter the reward goes to
    TextLabel* movesText = nullptr;        // "Moves 5 · Par 2"
    // Left to right; the first `stars` of them filled ("star"), the others empty ("star_empty").
    Image* starImages[3] = {};
    // The key of the coins' cloud.
    int32_t coinsHash = 0;

    void Initialise() override;
    void PlayShowAnimation() override;
    void PlayHideAnimation() override;

    // Shows the reward display and counts "+0" up to "+rewardAmounts" over `duration`
    // (immediately: writes the amount and calls back before returning).
    void ShowRewardLabel(float rewardAmounts, bool immediately, float duration, Callback onComplted);

private:
    void RevealReward();
    void PulseReward();
    void SendCoins();
    void PayReward();
    void SetRewardAmountText(const char* amount);
    void ShowResult();
    int32_t Reward();
};

}  // namespace Kelvane::Dunmoor
