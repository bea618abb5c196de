#pragma once
// The currency store: the scene component that keeps the game's currencies (the coins,
// number 0) and their amounts in the save store. Other code reaches it through the static
// operations, which use the store that Init made the scene's, found through the engine.
//
//   if (CurrencyStore::HasAmount(engine, CurrencyType::Coins, cost))
//       CurrencyStore::Subtract(engine, CurrencyType::Coins, cost);
//   Currency* coins = CurrencyStore::GetCurrency(engine, CurrencyType::Coins);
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

    ~CurrencyStore() override;

    // The scene's store: the last one initialised on the engine and not destroyed since. Of
    // throws std::logic_error when there is none; Find returns nullptr.
    static CurrencyStore& Of(Engine& engine);
    static CurrencyStore* Find(Engine& engine);

    // Makes this the scene's store and binds every currency to its save object; the save store
    // must be initialised (or it is, with its defaults). A saved amount below 0 is repaired to 0
    // (the save store logs it). A second call binds nothing again.
    void Init();

    // "currency:" followed by the currency's number in decimal.
    static std::string SaveKey(CurrencyType type);

    // nullptr for a currency the scene's store does not have, or without a store. The statics
    // below throw std::logic_error when the engine has no initialised store or it lacks the
    // currency.
    static Currency* GetCurrency(Engine& engine, CurrencyType type);
    static int32_t Get(Engine& engine, CurrencyType type);
    static bool HasAmount(Engine& engine, CurrencyType type, int32_t amount);
    static void Add(Engine& engine, CurrencyType type, int32_t amount);
    static void Subtract(Engine& engine, CurrencyType type, int32_t amount);
    static void Set(Engine& engine, CurrencyType type, int32_t amount);

    // This store's currency, or nullptr.
    Currency* FindCurrency(CurrencyType type) const;

private:
    static Currency& Require(Engine& engine, CurrencyType type);
    void Change(Currency& currency, int64_t newAmount);
    void Unregister();

    std::vector<std::unique_ptr<Currency>> live_;
};

}  // namespace Kelvane
