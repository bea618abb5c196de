/*
 * Shows one currency's icon and amount and keeps the amount current. Initialise looks the currency
 * up and subscribes to its change event, which leads to Redraw. Unfollow ends the subscription
 * when the component is destroyed.
 */
#include "platform/framework/ui/currency_panel.h"

#include <string>

#include "platform/engine/debug_log.h"
#include "platform/framework/currency/currency_store.h"
#include "platform/framework/ui/graphic.h"

namespace Kelvane {

void CurrencyPanel::Initialise() {
    // A failed lookup leaves currency_ null, so a later call tries again; after a success the
    // handler is not added twice.
    if (!currency_) {
        currency_ = CurrencyStore::GetCurrency(GetEngine(), currencyType);
        if (!currency_) {
            Debug::LogError("[CurrencyPanel]: the currency store has no currency " +
                            std::to_string(static_cast<int32_t>(currencyType)));
            return;
        }
        currency_->OnCurrencyChanged += Delegate<void(Currency&, int32_t)>::Bind<&CurrencyPanel::OnCurrencyChanged>(this);
    }
    if (icon) icon->sprite = currency_->Icon();
    Redraw();
}

void CurrencyPanel::Redraw() {
    if (currency_ && text) text->text = currency_->AmountFormatted();
}

void CurrencyPanel::OnCurrencyChanged(Currency&, int32_t) { Redraw(); }

void CurrencyPanel::Unfollow() {
    if (!currency_) return;
    currency_->OnCurrencyChanged -= Delegate<void(Currency&, int32_t)>::Bind<&CurrencyPanel::OnCurrencyChanged>(this);
    // Null makes a repeated Unfollow do nothing.
    currency_ = nullptr;
}

}  // namespace Kelvane
