/*
 * Checks the ads settings text that ships with the game and the parser that reads it. One test
 * pins the values of the shipped content. The parameterized suite parses the shipped text into
 * JSON, lets a case spoil one thing in it, dumps it back to text and expects ParseAdsContent to
 * throw an AdsContentError that names the file and the field. The last test feeds text that cannot
 * become a settings object at all.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "ads/ads_content.h"
#include "ads/mediation_ads_container.h"

namespace Kelvane::Dunmoor {
namespace {

using json = nlohmann::json;
using ::testing::HasSubstr;
using ::testing::StartsWith;

TEST(AdsContentTest, TheShippedContentHoldsPlaceholdersAndTheDefaultTestSdk) {
    const AdsContent content = ShippedAdsContent();
    const auto* container = content.settings.FindProviderSettings<MediationAdsContainer>();
    // Fatal on purpose: the loop below takes addresses through this pointer, so the test must stop
    // here when it is null.
    ASSERT_NE(container, nullptr);
    for (const std::string* id :
         {&container->androidAppID, &container->iOSAppID, &container->androidBannerAdsId, &container->iosBannerAdsId,
          &container->androidInterstitialAdsId, &container->iosInterstitialAdsId, &container->androidRewardAdsId,
          &container->iosRewardAdsId, &container->androidAppOpenAdsId, &container->iosAppOpenAdsId})
        EXPECT_EQ(*id, MediationAdsContainer::kPlaceholderId);
    EXPECT_EQ(container->bannerPosition, BannerPosition::Bottom);
    // The same length the parser insists on; the ShortKey case below drops one character and is
    // refused at 85.
    EXPECT_EQ(content.mediationSdkKey.size(), 86u);
    EXPECT_EQ(content.simulated.fillRate, 1.0);
    EXPECT_EQ(content.settings.interstitialFirstLevel, 4);
}

struct ErrorCase {
    // Becomes the test name's suffix, so it must be unique in the suite and hold only letters,
    // digits or underscores.
    const char* name;
    // Edits the parsed content in place, before it is dumped and parsed again.
    std::function<void(json&)> spoil;
    const char* fragment;  // what the message says after the file name
};

class AdsContentErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(AdsContentErrorTest, IsRefusedWithAMessageNamingTheFileAndTheField) {
    // Parsed afresh for each case, so the spoilt part is the only difference from the shipped
    // content.
    json content = json::parse(ShippedAdsContentText());
    GetParam().spoil(content);
    try {
        ParseAdsContent(content.dump(), "ads.json");
        // Reached only when nothing was thrown; an exception of another type passes the catch
        // below and fails the test too.
        ADD_FAILURE() << "accepted";
    } catch (const AdsContentError& error) {
        EXPECT_THAT(error.what(), StartsWith("ads.json: "));
        EXPECT_THAT(error.what(), HasSubstr(GetParam().fragment));
        EXPECT_THAT(error.what(), ::testing::Not(HasSubstr("ReplaceWith"))) << "the key is never quoted";
    }
}

// MisspeltField adds a name and leaves androidRewardAdsId in place, so the unknown name is refused
// rather than a missing one.
INSTANTIATE_TEST_SUITE_P(
    Spoilt, AdsContentErrorTest,
    ::testing::Values(
        ErrorCase{"ShortKey", [](json& c) { c["mediationSdkKey"] = c["mediationSdkKey"].get<std::string>().substr(1); },
                  "mediationSdkKey: must be 86 ASCII letters and digits (it has 85"},
        ErrorCase{"KeyWithASymbol",
                  [](json& c) {
                      std::string key = c["mediationSdkKey"];
                      // Overwrites one character, so the length stays as it was and only the
                      // letters-and-digits rule can refuse the key.
                      key[20] = '-';
                      c["mediationSdkKey"] = key;
                  },
                  "mediationSdkKey: must be 86"},
        ErrorCase{"MissingId", [](json& c) { c["mediation"].erase("androidRewardAdsId"); },
                  "mediation.androidRewardAdsId: missing"},
        ErrorCase{"EmptyId", [](json& c) { c["mediation"]["androidBannerAdsId"] = ""; },
                  "mediation.androidBannerAdsId: must not be empty"},
        ErrorCase{"MisspeltField", [](json& c) { c["mediation"]["androidRewardedAdsId"] = "1"; },
                  "mediation.androidRewardedAdsId: not a field"},
        ErrorCase{"FillRateAboveOne", [](json& c) { c["simulatedSdk"]["fillRate"] = 1.5; },
                  "simulatedSdk.fillRate: must be from 0"},
        ErrorCase{"UnknownErrorCode", [](json& c) { c["simulatedSdk"]["loadError"] = "Timeout"; },
                  "simulatedSdk.loadError: must be one of Unspecified, NoFill"},
        ErrorCase{"FirstLevelZero", [](json& c) { c["interstitialFirstLevel"] = 0; },
                  "interstitialFirstLevel: must be from 1"},
        ErrorCase{"FlagNotABool", [](json& c) { c["systemLogs"] = 1; }, "systemLogs: must be true or false"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AdsContentTest, TextThatIsNotJsonOrNotAnObjectIsRefused) {
    // Cut off after the colon, so it is a syntax error; the next line is valid JSON whose top
    // level is an array.
    EXPECT_THROW(ParseAdsContent("{ \"systemLogs\": ", "ads.json"), AdsContentError);
    EXPECT_THROW(ParseAdsContent("[]", "ads.json"), AdsContentError);
    // A number past a double's range: the parser's out_of_range, not its parse_error.
    EXPECT_THROW(ParseAdsContent("{ \"systemLogs\": 1e400 }", "ads.json"), AdsContentError);
}

}  // namespace
}  // namespace Kelvane::Dunmoor
