/*
 * Turns the command line into a NativeOptions in one pass from left to right, stopping at the
 * first argument it cannot accept. An option that takes a value consumes the next argument,
 * whatever that looks like. When an option is repeated, the last value stands.
 */
#include "app/native/native_options.h"

#include <charconv>
#include <string_view>

#include "platform/sdk/simulated_mediation_sdk.h"

namespace Kelvane::App {

std::optional<NativeOptions> ParseNativeOptions(std::span<char* const> args, std::string& error) {
    NativeOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--dev") {
            options.developerMode = true;
        } else if ((arg == "--frames" || arg == "--fail-at-frame") && hasValue) {
            const std::string_view value = args[++i];
            int64_t& target = arg == "--frames" ? options.frames : options.failAtFrame;
            // from_chars stops without an error after the leading digits, so the check of end is
            // what refuses "12x", which would otherwise pass as 12. A number too large for int64_t
            // shows up in status.
            const auto [end, status] = std::from_chars(value.data(), value.data() + value.size(), target);
            if (status != std::errc() || end != value.data() + value.size() || target <= 0) {
                error = std::string(arg) + " needs a positive whole number, not '" + std::string(value) + "'";
                return std::nullopt;
            }
        } else if ((arg == "--screenshot" || arg == "--save-dir") && hasValue) {
            std::string& target = arg == "--screenshot" ? options.screenshot : options.saveDir;
            target = args[++i];
            if (arg == "--save-dir" && target.empty()) {
                error = "--save-dir needs a folder";
                return std::nullopt;
            }
        } else if (arg == "--ads" && hasValue) {
            options.ads = args[++i];
            if (!IsSimulatedSdkMode(options.ads)) {
                error = "--ads takes " + std::string(kSimulatedSdkModes) + ", not '" + options.ads + "'";
                return std::nullopt;
            }
        } else if (arg == "--frames" || arg == "--screenshot" || arg == "--fail-at-frame" || arg == "--save-dir" ||
                   arg == "--ads") {
            // Reached only when the option is the last argument, because the branches above take
            // it whenever something follows.
            error = std::string(arg) + " needs a value";
            return std::nullopt;
        } else {
            error = "unknown option '" + std::string(arg) + "'";
            return std::nullopt;
        }
    }
    // frames is 0 here only if --frames was not given, since the loop refuses 0; an explicit
    // --frames 10 keeps its 10.
    if (!options.screenshot.empty() && options.frames == 0) options.frames = 3;
    return options;
}

}  // namespace Kelvane::App
