#pragma once
// The currency store: the scene component that keeps the game's currencies (the coins,
// number 0) and their amounts in the save store. Other code reaches it through the static
// operations, which use the instance set by Init.
//
//   if (CurrencyStore::HasAmount(CurrencyType::Coins, cost)) CurrencyStore::Subtract(CurrencyType::Coins, cost);
//   Currency* coins = CurrencyStore::GetCurrency(CurrencyType::Coins);
//   coins->OnCurrencyChanged += Delegate<void(Currency&, int32_t)>::Bind<&Panel::Redraw>(this);
//
// Amounts are 32-bit and saturate at the limits instead of wrapping.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/framework/currency/currency.h"

namespace Kelvane {

class CurrencyStore : public Component {
public:
    struct CurrencyData {
        CurrencyType type = CurrencyType::Coins;
        std::string icon;  // sprite name
    };

    // Set in the scene.
    std::vector<CurrencyData> currencies{{CurrencyType::Coins, "coin"}};

    static inline CurrencyStore* instance = nullptr;

    ~CurrencyStore() override;

    // Sets `instance` and binds every currency to its save object; the save store must be
    // initialised (or it is, with its defaults). A saved amount below 0 is repaired to 0 (the
    // save store logs it). A second call does nothing.
    void Init();

    // "currency:" followed by the currency's number in decimal.
    static std::string SaveKey(CurrencyType type);

    // nullptr for a currency the store does not have. The statics below throw
    // std::logic_error when the store is not initialised or lacks the currency.
    static Currency* GetCurrency(CurrencyType type);
    static int32_t Get(CurrencyType type);
    static bool HasAmount(CurrencyType type, int32_t amount);
    static void Add(CurrencyType type, int32_t amount);
    static void Subtract(CurrencyType type, int32_t amount);
    static void Set(CurrencyType type, int32_t amount);

private:
    static Currency& Require(CurrencyType type);
    static void Change(Currency& currency, int64_t newAmount);

    std::vector<std::unique_ptr<Currency>> live_;
};

}  // namespace Kelvane
