#pragma once
// One stage of an upgrade: what reaching it costs, in which currency, and its picture. A kind of
// upgrade derives its own stage record from this one with the values the stage brings.
#include <cstdint>
#include <string>

#include "platform/framework/currency/currency.h"

namespace Kelvane {

class BaseUpgradeStage {
public:
    virtual ~BaseUpgradeStage() = default;

    int32_t price = 0;
    CurrencyType currency = CurrencyType::Coins;
    std::string previewSprite;

    int32_t Price() const { return price; }
    CurrencyType GetCurrency() const { return currency; }
    const std::string& PreviewSprite() const { return previewSprite; }
};

}  // namespace Kelvane
