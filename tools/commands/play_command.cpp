// dunmoor-tool play: plays the real game scene headless, on a 540x960 screen at 60 frames a
// second, and prints what the player would see as JSON (scene/game_state.h).
//   play [--save-dir DIR] [--level N] [--seed S] [--ads MODE] [--trace] ACTION...
// ACTION is one of
//   left | right | up | down   a swipe that way (up is towards the top of the screen): a drag of
//                              120 px from the screen's centre over 6 frames, then frames until
//                              the board takes swipes again or, when the swipe solved it, until
//                              the next level has been built; more than 60 s of game time fails
//   tap:NAME                   a tap on the centre of the named button (see "buttons")
//   key:NAME                   a key pressed, by its browser name (ArrowLeft, ArrowRight, ArrowUp,
//                              ArrowDown, w, a, s, d, Enter, Escape, r, z, Backspace, h); after
//                              an arrow or W, A, S, D the frames a swipe waits for
//   wait:SECONDS               that much time without touches
// The state after the last action (after each one with --trace) goes to stdout, one JSON object
// per line. At the end the app quits as the front end makes it quit, so with --save-dir the save
// is written there and the next run goes on from it. --level N starts at level index N as a
// save holding N would, N one of the shipped levels' indices (a save's index counts on past the
// last level and the game wraps it round the levels, but a start asked for past the last is a
// mistake, likely a level file that is not there); --seed S fixes the scene's random numbers.
// --ads MODE plays with the simulated ad network (always | never | slow | fail: every load fills,
// none does, loads are slow, every show fails), its test ads on the screen and in the state's
// "ad"; without it there is no ad network.
// Exit status: 0; 2 for bad arguments, a bad action or a button that is not shown (nothing is
// written at the end then); 1 when the game fails or a swipe does not settle.
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "../commands.h"
#include "platform/engine/keys.h"
#include "platform/framework/json.h"
#include "platform/sdk/simulated_mediation_sdk.h"
#include "scene/game_scene.h"
#include "scene/game_state.h"
#include "scene/headless_game.h"
#include "scene/shipped_levels.h"
#include "tools/commands/command_line.h"

namespace Kelvane::Tools {

namespace {

constexpr const char* kUsage =
    "usage: dunmoor-tool play [--save-dir DIR] [--level N] [--seed S] [--ads always|never|slow|fail] [--trace] "
    "ACTION...\n"
    "  ACTION: left | right | up | down | tap:NAME | key:NAME | wait:SECONDS\n";
constexpr float kSettleLimitSeconds = 60.0f;
constexpr float kLongestWaitSeconds = 3600.0f;

// A mistake in what the caller asked for: exit status 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Action {
    enum class Kind { Swipe, Tap, Key, Wait };
    Kind kind = Kind::Wait;
    std::string text;                                   // as given, for messages
    Dunmoor::HeadlessGame::SwipeDirection direction{};  // Swipe
    std::string button;                                 // Tap
    Key key{};                                          // Key
    float seconds = 0.0f;                               // Wait
};

struct Options {
    std::string saveDir;
    std::optional<int32_t> level;
    uint64_t seed = 0;
    std::optional<std::string> ads;
    bool trace = false;
    std::vector<Action> actions;
};

Action ParseAction(std::string_view text) {
    Action action;
    action.text = std::string(text);
    using Way = Dunmoor::HeadlessGame::SwipeDirection;
    struct Direction {
        std::string_view name;
        Way way;
    };
    constexpr Direction kDirections[] = {
        {"left", Way::Left}, {"right", Way::Right}, {"up", Way::Up}, {"down", Way::Down}};
    for (const Direction& d : kDirections) {
        if (text != d.name) continue;
        action.kind = Action::Kind::Swipe;
        action.direction = d.way;
        return action;
    }
    if (text.starts_with("tap:") && text.size() > 4) {
        action.kind = Action::Kind::Tap;
        action.button = std::string(text.substr(4));
        return action;
    }
    if (text.starts_with("key:")) {
        const std::optional<Key> key = KeyFromName(text.substr(4));
        if (!key) {
            std::string names;
            for (const KeyNameEntry& entry : kKeyNames) names += (names.empty() ? "" : ", ") + std::string(entry.name);
            throw UsageError("bad action '" + action.text + "': key:NAME takes one of " + names);
        }
        action.kind = Action::Kind::Key;
        action.key = *key;
        return action;
    }
    if (text.starts_with("wait:")) {
        float seconds = 0.0f;
        if (!ParseNumber(text.substr(5), seconds) || !(seconds >= 0.0f && seconds <= kLongestWaitSeconds))
            throw UsageError("bad action '" + action.text + "': wait:SECONDS takes a number of seconds from 0 to 3600");
        action.kind = Action::Kind::Wait;
        action.seconds = seconds;
        return action;
    }
    throw UsageError("bad action '" + action.text +
                     "': expected left, right, up, down, tap:NAME, key:NAME or wait:SECONDS");
}

Options ParseOptions(Arguments args) {
    Options options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        const auto value = [&](std::string_view flag) {
            if (i + 1 >= args.size()) throw UsageError(std::string(flag) + " needs a value");
            return args[++i];
        };
        if (arg == "--trace") {
            options.trace = true;
        } else if (arg == "--save-dir") {
            options.saveDir = std::string(value(arg));
            if (options.saveDir.empty()) throw UsageError("--save-dir needs a folder");
        } else if (arg == "--level") {
            int32_t level = 0;
            const std::string_view text = value(arg);
            const size_t shipped = Dunmoor::ShippedLevelFiles().size();
            if (!ParseNumber(text, level) || level < 0 || size_t(level) >= shipped)
                throw UsageError("--level takes a shipped level's index, 0 to " + std::to_string(shipped - 1) + " (" +
                                 std::to_string(shipped) + " levels ship), not '" + std::string(text) + "'");
            options.level = level;
        } else if (arg == "--seed") {
            const std::string_view text = value(arg);
            if (!ParseNumber(text, options.seed))
                throw UsageError("--seed takes a whole number, not '" + std::string(text) + "'");
        } else if (arg == "--ads") {
            const std::string_view mode = value(arg);
            if (!IsSimulatedSdkMode(mode))
                throw UsageError("--ads takes " + std::string(kSimulatedSdkModes) + ", not '" + std::string(mode) +
                                 "'");
            options.ads = std::string(mode);
        } else if (arg.starts_with("--")) {
            throw UsageError("unknown option " + std::string(arg));
        } else {
            options.actions.push_back(ParseAction(arg));
        }
    }
    return options;
}

std::string ButtonNames(const Json& state) {
    std::string names;
    for (const Json& button : state["buttons"]) {
        if (!names.empty()) names += ", ";
        names += button["name"].get<std::string>();
    }
    return names.empty() ? "none" : names;
}

void Run(Dunmoor::HeadlessGame& game, const Action& action) {
    switch (action.kind) {
        case Action::Kind::Swipe:
            if (!game.Swipe(action.direction, kSettleLimitSeconds))
                throw std::runtime_error("the swipe '" + action.text +
                                         "' did not play out within 60 s of game time (phase \"" +
                                         std::string(Dunmoor::GamePhase(game.GetEngine())) + "\")");
            return;
        case Action::Kind::Tap:
            if (!game.TapButton(action.button))
                throw UsageError("no button '" + action.button + "' is shown (shown: " + ButtonNames(game.State()) +
                                 ")");
            return;
        case Action::Kind::Key:
            if (!game.PressKey(action.key, kSettleLimitSeconds))
                throw std::runtime_error("the key '" + action.text +
                                         "' did not play out within 60 s of game time (phase \"" +
                                         std::string(Dunmoor::GamePhase(game.GetEngine())) + "\")");
            return;
        case Action::Kind::Wait: game.Seconds(action.seconds); return;
    }
}

void PrintState(Dunmoor::HeadlessGame& game) {
    const std::string line = game.State().dump();
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

}  // namespace

int RunPlayCommand(Arguments args) {
    Options options;
    try {
        options = ParseOptions(args);
    } catch (const UsageError& e) {
        std::fprintf(stderr, "dunmoor-tool play: %s\n%s", e.what(), kUsage);
        return 2;
    }

    Dunmoor::GameSceneOptions sceneOptions;
    sceneOptions.randomSeed = options.seed;
    if (options.ads) sceneOptions.ads = Dunmoor::GameAdsOptions{.mode = *options.ads};
    if (!options.saveDir.empty()) {
        if (const std::string error = CreateSaveFolder(options.saveDir); !error.empty()) {
            std::fprintf(stderr, "dunmoor-tool play: %s\n", error.c_str());
            return 1;
        }
        sceneOptions.saves.folder = options.saveDir;
    }

    Dunmoor::HeadlessGame game(std::move(sceneOptions));
    if (options.level) game.StartAtLevel(*options.level);
    game.Step();  // the scene starts: the board of the saved (or chosen) level behind the menu
    try {
        for (const Action& action : options.actions) {
            Run(game, action);
            if (options.trace) PrintState(game);
        }
    } catch (const UsageError& e) {
        std::fprintf(stderr, "dunmoor-tool play: %s\n", e.what());
        return 2;
    }
    if (!options.trace || options.actions.empty()) PrintState(game);
    game.Quit();
    return 0;
}

}  // namespace Kelvane::Tools
