#include "platform/framework/currency/currency_store.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

#include "platform/framework/save_store/save_store.h"

namespace Kelvane {

CurrencyStore::~CurrencyStore() {
    if (instance == this) instance = nullptr;
}

void CurrencyStore::Init() {
    instance = this;
    if (!live_.empty()) return;
    SaveStore& saves = SaveStore::Of(GetEngine());
    for (const CurrencyData& data : currencies) {
        if (GetCurrency(data.type)) continue;  // listed twice: the first one counts
        auto& save = saves.Get<CurrencySave>(SaveKey(data.type));
        // No purchase takes more than the balance, so a negative one was never earned.
        if (save.amount < 0) {
            saves.ReportRepair(SaveKey(data.type),
                               "the amount " + std::to_string(save.amount) + " is negative; it is 0 now");
            save.amount = 0;
        }
        live_.push_back(std::make_unique<Currency>(data.type, data.icon, save));
    }
}

std::string CurrencyStore::SaveKey(CurrencyType type) { return "currency:" + std::to_string(int32_t(type)); }

Currency* CurrencyStore::GetCurrency(CurrencyType type) {
    if (!instance) return nullptr;
    for (const auto& currency : instance->live_)
        if (currency->Type() == type) return currency.get();
    return nullptr;
}

Currency& CurrencyStore::Require(CurrencyType type) {
    if (!instance) throw std::logic_error("The currency store was not initialised");
    Currency* currency = GetCurrency(type);
    if (!currency) throw std::logic_error("The currency store has no currency " + std::to_string(int32_t(type)));
    return *currency;
}

int32_t CurrencyStore::Get(CurrencyType type) { return Require(type).Amount(); }

bool CurrencyStore::HasAmount(CurrencyType type, int32_t amount) { return Require(type).Amount() >= amount; }

void CurrencyStore::Add(CurrencyType type, int32_t amount) {
    Currency& currency = Require(type);
    Change(currency, int64_t(currency.Amount()) + amount);
}

void CurrencyStore::Subtract(CurrencyType type, int32_t amount) {
    Currency& currency = Require(type);
    Change(currency, int64_t(currency.Amount()) - amount);
}

void CurrencyStore::Set(CurrencyType type, int32_t amount) { Change(Require(type), amount); }

void CurrencyStore::Change(Currency& currency, int64_t newAmount) {
    const auto clamped = int32_t(
        std::clamp<int64_t>(newAmount, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    const int64_t difference = int64_t(clamped) - currency.save_->amount;
    currency.save_->amount = clamped;
    if (difference != 0) SaveStore::Of(instance->GetEngine()).MarkChanged();
    currency.OnCurrencyChanged.Invoke(currency,
                                      int32_t(std::clamp<int64_t>(difference, std::numeric_limits<int32_t>::min(),
                                                                  std::numeric_limits<int32_t>::max())));
}

}  // namespace Kelvane
