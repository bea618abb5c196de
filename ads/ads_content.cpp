/*
 * Turns the ads JSON into an AdsContent, or throws an AdsContentError. ParseAdsContent wraps
 * ReadAdsContent, which parses the text, checks the root's field names and then fills the
 * settings, the key, the mediation ids and the simulated SDK in turn. Each nested object goes to
 * its own function, which checks that object's names before reading its values. A failed check
 * leaves by exception, so a caller never gets a half-filled result.
 */
#include "ads/ads_content.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>

#include "ads/mediation_ads_container.h"
#include "platform/framework/content/strict_json.h"
#include "platform/framework/json.h"

namespace Kelvane::Dunmoor {

namespace {

constexpr size_t kSdkKeyLength = 86;

// The three name lists go to OnlyFields, so a field read below must be listed here as well. The
// array sizes are written out: a name too many does not compile, while a size too large would
// leave an empty name at the end.
constexpr std::array<std::string_view, 7> kRootFields = {
    "systemLogs", "showBannerOnStart", "interstitialFirstLevel", "interstitialMinInterval", "mediationSdkKey",
    "mediation",  "simulatedSdk"};
constexpr std::array<std::string_view, 11> kContainerFields = {
    "androidAppID",         "iOSAppID",           "androidBannerAdsId",
    "iosBannerAdsId",       "bannerPosition",     "androidInterstitialAdsId",
    "iosInterstitialAdsId", "androidRewardAdsId", "iosRewardAdsId",
    "androidAppOpenAdsId",  "iosAppOpenAdsId"};
constexpr std::array<std::string_view, 7> kSimulatedFields = {
    "initDelay", "loadDelay", "fillRate", "loadError", "failToDisplay", "rewardedSeconds", "seed"};

// The error codes that loadError may choose from. The file spells them as MediationErrorCodeName
// does, and a refusal lists them in this order.
constexpr std::array<MediationErrorCode, 8> kErrorCodes = {MediationErrorCode::Unspecified,
                                                           MediationErrorCode::NoFill,
                                                           MediationErrorCode::AdLoadFailed,
                                                           MediationErrorCode::NetworkError,
                                                           MediationErrorCode::NetworkTimeout,
                                                           MediationErrorCode::NoNetwork,
                                                           MediationErrorCode::FullscreenAdAlreadyShowing,
                                                           MediationErrorCode::FullscreenAdNotReady};

// Reads one JSON object of the content; every refusal is "<file>: <field path>: <problem>". The
// file holds the mediation SDK's key, so no message quotes a string back (Quoting::NoText).
class Reader : public Content::StrictObject {
public:
    using StrictObject::StrictObject;
    // A nested record (the mediation ids, the simulated SDK), read as a record of the content.
    Reader(const StrictObject& object) : StrictObject(object) {}

    std::string Id(std::string_view name) const { return NonEmptyString(name); }
};

// Overwrites each id and the banner position, so none of the container's placeholders is left once
// this returns. The iOS ids are required too, although the handler reads only the Android ad-unit
// ids.
std::shared_ptr<MediationAdsContainer> ReadContainer(const Reader& read) {
    read.OnlyFields(kContainerFields, "the mediation settings");
    auto container = std::make_shared<MediationAdsContainer>();
    container->androidAppID = read.Id("androidAppID");
    container->iOSAppID = read.Id("iOSAppID");
    container->androidBannerAdsId = read.Id("androidBannerAdsId");
    container->iosBannerAdsId = read.Id("iosBannerAdsId");
    const std::string position = read.String("bannerPosition");
    // The match is exact: "bottom" in lower case is refused.
    if (position == "Bottom") container->bannerPosition = BannerPosition::Bottom;
    else if (position == "Top") container->bannerPosition = BannerPosition::Top;
    else read.Fail("bannerPosition", "must be \"Bottom\" or \"Top\", not \"" + position + "\"");
    container->androidInterstitialAdsId = read.Id("androidInterstitialAdsId");
    container->iosInterstitialAdsId = read.Id("iosInterstitialAdsId");
    container->androidRewardAdsId = read.Id("androidRewardAdsId");
    container->iosRewardAdsId = read.Id("iosRewardAdsId");
    container->androidAppOpenAdsId = read.Id("androidAppOpenAdsId");
    container->iosAppOpenAdsId = read.Id("iosAppOpenAdsId");
    return container;
}

// Checks the key's form only, not whether the SDK accepts it. The refusal gives the length and
// never the key: 85 letters end in "(it has 85 characters)".
std::string ReadSdkKey(const Reader& read) {
    std::string key = read.String("mediationSdkKey");
    // Plain ranges keep the test to ASCII whatever the locale. An empty key passes all_of, so the
    // length check is what refuses it.
    const bool lettersAndDigits = std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
    if (key.size() != kSdkKeyLength || !lettersAndDigits)
        read.Fail("mediationSdkKey", "must be " + std::to_string(kSdkKeyLength) + " ASCII letters and digits (it has " +
                                         std::to_string(key.size()) + " characters)");
    return key;
}

SimulatedSdkBehaviour ReadSimulated(const Reader& read) {
    read.OnlyFields(kSimulatedFields, "the simulated SDK's settings");
    // One ceiling for both delays and for rewardedSeconds.
    constexpr double kLongestDelay = 3600.0;
    SimulatedSdkBehaviour behaviour;
    behaviour.initDelay = read.Number("initDelay", 0.0, kLongestDelay);
    behaviour.loadDelay = read.Number("loadDelay", 0.0, kLongestDelay);
    behaviour.fillRate = read.Number("fillRate", 0.0, 1.0);
    const std::string error = read.String("loadError");
    const auto code = std::find_if(kErrorCodes.begin(), kErrorCodes.end(),
                                   [&](MediationErrorCode c) { return MediationErrorCodeName(c) == error; });
    // Fail has to throw here, because the code after this block dereferences the iterator. The
    // separator is left out while choices is empty, so the list has no leading comma.
    if (code == kErrorCodes.end()) {
        std::string choices;
        for (MediationErrorCode c : kErrorCodes)
            choices += (choices.empty() ? "" : ", ") + std::string(MediationErrorCodeName(c));
        read.Fail("loadError", "must be one of " + choices + ", not \"" + error + "\"");
    }
    behaviour.loadError = *code;
    behaviour.failToDisplay = read.Bool("failToDisplay");
    behaviour.rewardedSeconds = float(read.Number("rewardedSeconds", 0.0, kLongestDelay));
    behaviour.seed = read.Unsigned("seed");
    return behaviour;
}

// The result owns its strings, so the text need not outlive the call.
AdsContent ReadAdsContent(std::string_view text, std::string_view fileName) {
    const Content::ContentFile file(fileName, "(root)", Content::Quoting::NoText);
    const Json root = Content::ParseStrictJson(text, file);
    const Reader read(file, "", root);
    // Checked before any value is read, so a misspelt name is reported itself rather than as the
    // absence of the right one.
    read.OnlyFields(kRootFields, "the ads settings");
    AdsContent content;
    content.settings.systemLogs = read.Bool("systemLogs");
    content.settings.showBannerOnStart = read.Bool("showBannerOnStart");
    // The range makes the cast to int32_t lossless and refuses level 0 and below.
    content.settings.interstitialFirstLevel = int32_t(read.Integer("interstitialFirstLevel", 1, INT32_MAX));
    content.settings.interstitialMinInterval = float(read.Number("interstitialMinInterval", 0.0, 86400.0));
    content.mediationSdkKey = ReadSdkKey(read);
    // The nested object becomes a temporary Reader through the converting constructor and lives
    // until the call ends; ReadContainer keeps nothing of it. This is the only entry added, and
    // the handler later finds it by its type.
    content.settings.providerSettings.push_back(ReadContainer(read.Object("mediation")));
    content.simulated = ReadSimulated(read.Object("simulatedSdk"));
    return content;
}

}  // namespace

// Callers need to catch one type for bad content. The message passes on unchanged, so it still
// starts with the file name; other exceptions, such as a failed allocation, go through as they
// are.
AdsContent ParseAdsContent(std::string_view text, std::string_view fileName) {
    try {
        return ReadAdsContent(text, fileName);
    } catch (const Content::StrictJsonError& error) {
        throw AdsContentError(error.what());
    }
}

// Parses the embedded text anew on each call and keeps no copy. A mistake in that text shows up
// here as an AdsContentError at run time, not as a build error.
AdsContent ShippedAdsContent() { return ParseAdsContent(ShippedAdsContentText(), kAdsContentFileName); }

}  // namespace Kelvane::Dunmoor
