/*
 * Checks that coin amounts change, saturate, notify, save and format as expected. The fixture
 * builds an engine with an in-memory save store, puts a CurrencyStore component on an object and
 * records what the change event reports. The static CurrencyStore calls take the engine and reach
 * the store through it, so the tests hand over no store pointer. The formatting tests need no
 * engine and run on a table of amounts.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/framework/currency/currency_store.h"
#include "platform/framework/save/string_hash.h"
#include "platform/framework/save_store/save_store.h"

namespace Kelvane {
namespace {

class CurrencyTest : public ::testing::Test {
protected:
    Engine engine;
    SaveStore& saves = SaveStore::Of(engine);
    CurrencyStore* store = nullptr;
    std::vector<std::pair<int32_t, int32_t>> changes;  // (amount seen in the event, difference)

    void SetUp() override {
        saves.Init(true, false, -1.0f);
        store = &engine.CreateObject("currencies").AddComponent<CurrencyStore>();
        store->Init();
        // Subscribing has to follow the store's Init: GetCurrency returns nullptr while the engine
        // has no store, and Coins() dereferences its result.
        Coins().OnCurrencyChanged += Currency::ChangeEvent::Handler::From(
            [this](Currency& c, int32_t difference) { changes.emplace_back(c.Amount(), difference); });
    }
    Currency& Coins() { return *CurrencyStore::GetCurrency(engine, CurrencyType::Coins); }
};

TEST_F(CurrencyTest, TheChangeEventCarriesTheNewStateAndTheDifference) {
    CurrencyStore::Add(engine, CurrencyType::Coins, 10);
    CurrencyStore::Subtract(engine, CurrencyType::Coins, 3);
    CurrencyStore::Set(engine, CurrencyType::Coins, 100);
    CurrencyStore::Set(engine, CurrencyType::Coins, 100);
    // The amounts run 0 + 10 = 10, 10 - 3 = 7, then 100 with a difference of 100 - 7 = 93. Setting
    // 100 again still raises the event, with a difference of 0.
    const std::vector<std::pair<int32_t, int32_t>> expected = {{10, 10}, {7, -3}, {100, 93}, {100, 0}};
    EXPECT_EQ(changes, expected);
    EXPECT_EQ(CurrencyStore::Get(engine, CurrencyType::Coins), 100);
}

TEST_F(CurrencyTest, HasAmountIsTrueAtExactlyTheAmount) {
    CurrencyStore::Set(engine, CurrencyType::Coins, 25);
    EXPECT_TRUE(CurrencyStore::HasAmount(engine, CurrencyType::Coins, 25));
    EXPECT_FALSE(CurrencyStore::HasAmount(engine, CurrencyType::Coins, 26));
    CurrencyStore::Subtract(engine, CurrencyType::Coins, 25);
    EXPECT_EQ(CurrencyStore::Get(engine, CurrencyType::Coins), 0);
}

TEST_F(CurrencyTest, TheAmountLivesInTheSaveObjectOfCurrencyZero) {
    CurrencyStore::Add(engine, CurrencyType::Coins, 12);
    EXPECT_EQ(CurrencyStore::SaveKey(CurrencyType::Coins), "currency:0");
    EXPECT_EQ(saves.Get<CurrencySave>("currency:0").amount, 12);
    bool found = false;
    for (const auto& c : saves.Snapshot().saveObjects) {
        // Containers carry the hash of their key, not the key itself, so the search has to compare
        // hashes.
        if (c.hash != StringToHash("currency:0")) continue;
        found = true;
        EXPECT_EQ(c.json, R"({"amount":12})");
    }
    EXPECT_TRUE(found);
}

TEST_F(CurrencyTest, AmountsSaturateInsteadOfWrapping) {
    CurrencyStore::Set(engine, CurrencyType::Coins, std::numeric_limits<int32_t>::max() - 1);
    CurrencyStore::Add(engine, CurrencyType::Coins, 10);
    EXPECT_EQ(CurrencyStore::Get(engine, CurrencyType::Coins), std::numeric_limits<int32_t>::max());
    // The event reports what was really added: from one below the maximum, adding 10 changes the
    // amount by 1.
    EXPECT_EQ(changes.back().second, 1);
}

TEST_F(CurrencyTest, IconAndFormattedAmountComeFromTheCurrency) {
    CurrencyStore::Set(engine, CurrencyType::Coins, 12345);
    EXPECT_EQ(Coins().Icon(), "coin");
    EXPECT_EQ(Coins().AmountFormatted(), "12.3K");
}

TEST(CurrencyStoreWithoutInit, StaticOperationsRefuseClearly) {
    Engine engine;
    EXPECT_EQ(CurrencyStore::GetCurrency(engine, CurrencyType::Coins), nullptr);
    // Without a store the lookup answers nullptr, but an operation that would change an amount
    // throws, so no coins vanish silently.
    EXPECT_THROW(CurrencyStore::Add(engine, CurrencyType::Coins, 1), std::logic_error);
}

struct FormatCase {
    int64_t amount;
    const char* text;
};

class CurrencyFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(CurrencyFormatTest, IsShortLocaleIndependentAndNeverRoundsUp) {
    EXPECT_EQ(FormatCurrencyAmount(GetParam().amount), GetParam().text);
}

// Amounts below 10000 are printed in full; from there on three significant digits are kept and the
// rest is cut off, so 99999 gives 99.9K and not 100K. Trailing zeros after the point go too:
// 1000000 is 1M, while 1050000 keeps its inner zero as 1.05M.
INSTANTIATE_TEST_SUITE_P(Amounts, CurrencyFormatTest,
                         ::testing::Values(FormatCase{0, "0"}, FormatCase{10, "10"}, FormatCase{1234, "1234"},
                                           FormatCase{9999, "9999"}, FormatCase{10000, "10K"},
                                           FormatCase{12345, "12.3K"}, FormatCase{99999, "99.9K"},
                                           FormatCase{100500, "100K"}, FormatCase{999999, "999K"},
                                           FormatCase{1000000, "1M"}, FormatCase{1050000, "1.05M"},
                                           FormatCase{1234567, "1.23M"}, FormatCase{2147483647, "2.14B"},
                                           FormatCase{-250, "-250"}, FormatCase{-2147483648LL, "-2.14B"}),
                         [](const auto& info) {
                             const int64_t a = info.param.amount;
                             // Test names may not contain a minus sign, so -250 becomes minus250.
                             // Negating is fine even for -2147483648, because the amount is held
                             // in 64 bits.
                             return (a < 0 ? "minus" : "") + std::to_string(a < 0 ? -a : a);
                         });

}  // namespace
}  // namespace Kelvane
