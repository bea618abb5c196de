/*
 * Keeps one live Currency per listed type, each bound to an object of the save store, so changing
 * an amount changes the data that gets saved. Init has to run first: it registers the store with
 * the engine's scene instances and fills live_. The static calls then find the store through the
 * engine and the currency through Require, and those that alter an amount end in Change, which
 * clamps it, writes it, marks the save as changed and tells the listeners.
 */
#include "platform/framework/currency/currency_store.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/scene_instances.h"
#include "platform/framework/save_store/save_store.h"

namespace Kelvane {

CurrencyStore::~CurrencyStore() { Unregister(); }

// The store stays the scene's until it is gone: other components' OnDestroy may still pay or read
// through it while the scene goes away. The engine's services outlive every scene object.
void CurrencyStore::Unregister() {
    if (SceneInstances* instances = GetEngine().FindService<SceneInstances>()) instances->Unregister(*this);
}

CurrencyStore& CurrencyStore::Of(Engine& engine) {
    return SceneInstances::Of(engine).Get<CurrencyStore>("CurrencyStore");
}

CurrencyStore* CurrencyStore::Find(Engine& engine) { return SceneInstances::Of(engine).Find<CurrencyStore>(); }

// Registering comes before the early return, so a second call makes this the scene's store again
// yet keeps the Currency objects, and pointers and listeners held by others stay good.
void CurrencyStore::Init() {
    SceneInstances::Of(GetEngine()).Register(*this);
    if (!live_.empty()) return;
    SaveStore& saves = SaveStore::Of(GetEngine());
    for (const CurrencyData& data : currencies) {
        if (FindCurrency(data.type)) continue;  // listed twice: the first one counts
        auto& save = saves.Get<CurrencySave>(SaveKey(data.type));
        // No purchase takes more than the balance, so a negative one was never earned.
        if (save.amount < 0) {
            // Reported before the reset, because the message quotes the old amount.
            saves.ReportRepair(SaveKey(data.type),
                               "the amount " + std::to_string(save.amount) + " is negative; it is 0 now");
            save.amount = 0;
        }
        live_.push_back(std::make_unique<Currency>(data.type, data.icon, save));
    }
}

std::string CurrencyStore::SaveKey(CurrencyType type) { return "currency:" + std::to_string(int32_t(type)); }

Currency* CurrencyStore::FindCurrency(CurrencyType type) const {
    for (const auto& currency : live_)
        if (currency->Type() == type) return currency.get();
    return nullptr;
}

Currency* CurrencyStore::GetCurrency(Engine& engine, CurrencyType type) {
    const CurrencyStore* store = Find(engine);
    return store ? store->FindCurrency(type) : nullptr;
}

Currency& CurrencyStore::Require(Engine& engine, CurrencyType type) {
    const CurrencyStore* store = Find(engine);
    if (!store) throw std::logic_error("The currency store was not initialised");
    Currency* currency = store->FindCurrency(type);
    if (!currency) throw std::logic_error("The currency store has no currency " + std::to_string(int32_t(type)));
    return *currency;
}

int32_t CurrencyStore::Get(Engine& engine, CurrencyType type) { return Require(engine, type).Amount(); }

bool CurrencyStore::HasAmount(Engine& engine, CurrencyType type, int32_t amount) {
    return Require(engine, type).Amount() >= amount;
}

// The sum is made in 64 bits, since two 32-bit values can overflow before Change gets to clamp
// them.
void CurrencyStore::Add(Engine& engine, CurrencyType type, int32_t amount) {
    Currency& currency = Require(engine, type);
    Of(engine).Change(currency, int64_t(currency.Amount()) + amount);
}

void CurrencyStore::Subtract(Engine& engine, CurrencyType type, int32_t amount) {
    Currency& currency = Require(engine, type);
    Of(engine).Change(currency, int64_t(currency.Amount()) - amount);
}

void CurrencyStore::Set(Engine& engine, CurrencyType type, int32_t amount) {
    Of(engine).Change(Require(engine, type), amount);
}

// Saturates at the 32-bit limits and reports the change that really took place: at 2147483600,
// adding 100 stores 2147483647 and listeners get 47.
void CurrencyStore::Change(Currency& currency, int64_t newAmount) {
    const auto clamped = int32_t(
        std::clamp<int64_t>(newAmount, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    const int64_t difference = int64_t(clamped) - currency.save_->amount;
    currency.save_->amount = clamped;
    if (difference != 0) SaveStore::Of(GetEngine()).MarkChanged();
    // Listeners are called even when nothing changed, with 0. The amount is already written, so
    // they read the new one. Going from one limit to the other differs by more than 32 bits hold,
    // hence the second clamp.
    currency.OnCurrencyChanged.Invoke(currency,
                                      int32_t(std::clamp<int64_t>(difference, std::numeric_limits<int32_t>::min(),
                                                                  std::numeric_limits<int32_t>::max())));
}

}  // namespace Kelvane
