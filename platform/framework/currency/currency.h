#pragma once
// A currency of the currency store: its number, its icon and its amount, which lives in the
// currency's save object ("currency:<number>", field `amount`). Changes go through the store.
#include <cstdint>
#include <string>

#include "platform/engine/multicast_event.h"
#include "platform/framework/save_store/save_object.h"

namespace Kelvane {

enum class CurrencyType : int32_t { Coins = 0 };

class CurrencySave final : public RecordSave<CurrencySave> {
public:
    int32_t amount = 0;
    static auto Fields() { return std::tuple(SaveField("amount", &CurrencySave::amount)); }
};

class Currency {
public:
    // Raised after every change with the currency (its new state) and the difference,
    // new amount minus old (0 when a set leaves the amount as it was).
    using ChangeEvent = MulticastEvent<Currency&, int32_t>;

    Currency(CurrencyType type, std::string icon, CurrencySave& save)
        : type_(type), icon_(std::move(icon)), save_(&save) {}
    Currency(const Currency&) = delete;
    Currency& operator=(const Currency&) = delete;

    CurrencyType Type() const { return type_; }
    // The icon's sprite name.
    const std::string& Icon() const { return icon_; }
    int32_t Amount() const { return save_->amount; }
    // The amount for a small label; see FormatCurrencyAmount.
    std::string AmountFormatted() const;

    ChangeEvent OnCurrencyChanged;

private:
    friend class CurrencyStore;
    CurrencyType type_;
    std::string icon_;
    CurrencySave* save_;
};

// Locale-independent: plain digits below 10,000 ("9999", "-250"); above, three significant
// figures at most with a suffix, cut rather than rounded so a label never shows more than the
// balance: "10K", "12.3K", "999K", "1.23M", "2.14B".
std::string FormatCurrencyAmount(int64_t amount);

}  // namespace Kelvane
