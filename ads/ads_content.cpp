#include "ads/ads_content.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>

#include "ads/mediation_ads_container.h"
#include "platform/framework/json.h"

namespace Kelvane::Dunmoor {

namespace {

constexpr size_t kSdkKeyLength = 86;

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

constexpr std::array<MediationErrorCode, 8> kErrorCodes = {MediationErrorCode::Unspecified,
                                                           MediationErrorCode::NoFill,
                                                           MediationErrorCode::AdLoadFailed,
                                                           MediationErrorCode::NetworkError,
                                                           MediationErrorCode::NetworkTimeout,
                                                           MediationErrorCode::NoNetwork,
                                                           MediationErrorCode::FullscreenAdAlreadyShowing,
                                                           MediationErrorCode::FullscreenAdNotReady};

// Reads one JSON object of the content; every refusal is "<file>: <field path>: <problem>".
class Reader {
public:
    Reader(std::string_view file, std::string path, const Json& object)
        : file_(file), path_(std::move(path)), object_(object) {
        if (!object_.is_object()) Fail(file_, path_.empty() ? "(root)" : path_, "must be an object");
    }

    [[noreturn]] static void Fail(std::string_view file, std::string_view field, const std::string& problem) {
        throw AdsContentError(std::string(file) + ": " + std::string(field) + ": " + problem);
    }
    [[noreturn]] void Fail(std::string_view name, const std::string& problem) const {
        Fail(file_, FieldPath(name), problem);
    }

    std::string FieldPath(std::string_view name) const {
        return path_.empty() ? std::string(name) : path_ + "." + std::string(name);
    }

    // A misspelt field would otherwise be lost quietly.
    template <size_t N>
    void OnlyFields(const std::array<std::string_view, N>& known) const {
        for (const auto& [key, value] : object_.items())
            if (std::find(known.begin(), known.end(), key) == known.end()) Fail(key, "not a field here");
    }

    const Json& Required(std::string_view name) const {
        const auto it = object_.find(name);
        if (it == object_.end() || it->is_null()) Fail(name, "missing");
        return *it;
    }

    Reader Object(std::string_view name) const { return Reader(file_, FieldPath(name), Required(name)); }

    bool Bool(std::string_view name) const {
        const Json& value = Required(name);
        if (!value.is_boolean()) Fail(name, "must be true or false, not " + value.dump());
        return value.get<bool>();
    }

    // Refused values are not quoted back: the field may hold a secret.
    std::string String(std::string_view name) const {
        const Json& value = Required(name);
        if (!value.is_string()) Fail(name, "must be a string");
        return value.get<std::string>();
    }

    std::string Id(std::string_view name) const {
        std::string id = String(name);
        if (id.empty()) Fail(name, "must not be empty");
        return id;
    }

    double Number(std::string_view name, double low, double high) const {
        const Json& value = Required(name);
        if (!value.is_number()) Fail(name, "must be a number, not " + value.dump());
        const double number = value.get<double>();
        if (!std::isfinite(number) || number < low || number > high)
            Fail(name, "must be from " + Json(low).dump() + " to " + Json(high).dump() + ", not " + value.dump());
        return number;
    }

    int64_t Integer(std::string_view name, int64_t low, int64_t high) const {
        const Json& value = Required(name);
        if (!value.is_number_integer()) Fail(name, "must be an integer, not " + value.dump());
        // Read as unsigned first: a number above the int64 range must not wrap into it.
        const bool inRange = value.is_number_unsigned()
                                 ? value.get<uint64_t>() <= uint64_t(high) && int64_t(value.get<uint64_t>()) >= low
                                 : value.get<int64_t>() >= low && value.get<int64_t>() <= high;
        if (!inRange)
            Fail(name, "must be from " + std::to_string(low) + " to " + std::to_string(high) + ", not " + value.dump());
        return value.get<int64_t>();
    }

    uint64_t Unsigned(std::string_view name) const {
        const Json& value = Required(name);
        if (!value.is_number_unsigned()) Fail(name, "must be a whole number of 0 or more, not " + value.dump());
        return value.get<uint64_t>();
    }

private:
    std::string_view file_;
    std::string path_;
    const Json& object_;
};

std::shared_ptr<MediationAdsContainer> ReadContainer(const Reader& read) {
    read.OnlyFields(kContainerFields);
    auto container = std::make_shared<MediationAdsContainer>();
    container->androidAppID = read.Id("androidAppID");
    container->iOSAppID = read.Id("iOSAppID");
    container->androidBannerAdsId = read.Id("androidBannerAdsId");
    container->iosBannerAdsId = read.Id("iosBannerAdsId");
    const std::string position = read.String("bannerPosition");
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

std::string ReadSdkKey(const Reader& read) {
    std::string key = read.String("mediationSdkKey");
    const bool lettersAndDigits = std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
    if (key.size() != kSdkKeyLength || !lettersAndDigits)
        read.Fail("mediationSdkKey", "must be " + std::to_string(kSdkKeyLength) + " ASCII letters and digits (it has " +
                                         std::to_string(key.size()) + " characters)");
    return key;
}

SimulatedSdkBehaviour ReadSimulated(const Reader& read) {
    read.OnlyFields(kSimulatedFields);
    constexpr double kLongestDelay = 3600.0;
    SimulatedSdkBehaviour behaviour;
    behaviour.initDelay = read.Number("initDelay", 0.0, kLongestDelay);
    behaviour.loadDelay = read.Number("loadDelay", 0.0, kLongestDelay);
    behaviour.fillRate = read.Number("fillRate", 0.0, 1.0);
    const std::string error = read.String("loadError");
    const auto code = std::find_if(kErrorCodes.begin(), kErrorCodes.end(),
                                   [&](MediationErrorCode c) { return MediationErrorCodeName(c) == error; });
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

}  // namespace

AdsContent ParseAdsContent(std::string_view text, std::string_view fileName) {
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& error) {
        Reader::Fail(fileName, "(root)", std::string("not valid JSON: ") + error.what());
    } catch (const Json::out_of_range& error) {
        // A number past a double's range, such as 1e400.
        Reader::Fail(fileName, "(root)", std::string("not valid JSON: ") + error.what());
    }
    const Reader read(fileName, "", root);
    read.OnlyFields(kRootFields);
    AdsContent content;
    content.settings.systemLogs = read.Bool("systemLogs");
    content.settings.showBannerOnStart = read.Bool("showBannerOnStart");
    content.settings.interstitialFirstLevel = int32_t(read.Integer("interstitialFirstLevel", 1, INT32_MAX));
    content.settings.interstitialMinInterval = float(read.Number("interstitialMinInterval", 0.0, 86400.0));
    content.mediationSdkKey = ReadSdkKey(read);
    content.settings.providerSettings.push_back(ReadContainer(read.Object("mediation")));
    content.simulated = ReadSimulated(read.Object("simulatedSdk"));
    return content;
}

AdsContent ShippedAdsContent() { return ParseAdsContent(ShippedAdsContentText(), kAdsContentFileName); }

}  // namespace Kelvane::Dunmoor
