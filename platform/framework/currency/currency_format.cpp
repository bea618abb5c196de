#include <cstdlib>
#include <string>

#include "platform/framework/currency/currency.h"

namespace Kelvane {

std::string Currency::AmountFormatted() const { return FormatCurrencyAmount(Amount()); }

std::string FormatCurrencyAmount(int64_t amount) {
    const bool negative = amount < 0;
    // Through unsigned arithmetic so that the most negative value has a magnitude too.
    const uint64_t magnitude = negative ? uint64_t(0) - uint64_t(amount) : uint64_t(amount);
    std::string text;
    if (magnitude < 10'000) {
        text = std::to_string(magnitude);
    } else {
        constexpr struct {
            uint64_t unit;
            char suffix;
        } kScales[] = {{1'000'000'000'000ull, 'T'}, {1'000'000'000ull, 'B'}, {1'000'000ull, 'M'}, {1'000ull, 'K'}};
        for (const auto& scale : kScales) {
            if (magnitude < scale.unit) continue;
            const uint64_t whole = magnitude / scale.unit;
            // Three significant figures at most: decimals only while the whole part is short.
            const int decimals = whole >= 100 ? 0 : whole >= 10 ? 1 : 2;
            uint64_t fraction = magnitude % scale.unit;
            uint64_t divisor = scale.unit;
            for (int i = 0; i < decimals; ++i) divisor /= 10;
            fraction /= divisor;  // cut, never rounded up
            text = std::to_string(whole);
            if (decimals > 0 && fraction > 0) {
                std::string digits = std::to_string(fraction);
                digits.insert(0, size_t(decimals) - digits.size(), '0');
                while (!digits.empty() && digits.back() == '0') digits.pop_back();
                text += "." + digits;
            }
            text += scale.suffix;
            break;
        }
    }
    return negative ? "-" + text : text;
}

}  // namespace Kelvane
