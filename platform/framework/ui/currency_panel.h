#pragma once
// A currency panel: a currency's icon and amount, redrawn on every change of the amount.
//
//   coinsPanel->Initialise();   // looks the currency up, takes its icon, draws, follows changes
#include <cstdint>

#include "platform/engine/component.h"
#include "platform/framework/currency/currency.h"

namespace Kelvane {

class Image;
class TextLabel;

class CurrencyPanel : public Component {
public:
    CurrencyType currencyType = CurrencyType::Coins;
    TextLabel* text = nullptr;  // set in the scene
    Image* icon = nullptr;      // set in the scene

    // Needs the currency store; a second call only redraws.
    void Initialise();
    void Redraw();
    Currency* GetCurrency() const { return currency_; }

protected:
    // Not in the destructor: at teardown the currency may already be gone.
    void OnDestroy() override { Unfollow(); }

private:
    void OnCurrencyChanged(Currency& currency, int32_t difference);
    void Unfollow();

    Currency* currency_ = nullptr;
};

}  // namespace Kelvane
