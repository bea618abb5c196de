// progress_kill: a game process killed with SIGKILL at a random moment, one second or more after
// the player solved a level, bought a skin or moved tiles on a level not yet solved, loses none of
// it; the next start on its save folder goes on from there, the board as moved. Each run is a process of its own
// playing the real game scene in real time, its save in a folder of its own, as the game writes it (no quit ever runs).
//
//   progress_kill --runs 20 --seed 7 --work DIR   the test: runs at once in groups, then checks each
//                 [--kinds solve,buy]             what the runs play, in turn (solve,buy unless told)
//   progress_kill --play solve|buy|moves --save-dir DIR
//                                                 one run: plays, prints "ready", then plays on in
//                                                 real time until it is killed
//
// A solve is level 1's two swipes to the left (the second played out only until the board is
// solved, so that the completion plays in real time); a purchase gives the player 200 coins and buys the 150-coin
// desert skin, selected; the moves are level 1's swipes up, left and down, none of which solves it.
// The delay after "ready" is 1 to 3.5 seconds, drawn from the seed and printed.
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "board/game_controller.h"
#include "board/level_controller.h"
#include "platform/framework/currency/currency_store.h"
#include "scene/headless_game.h"
#include "store/store_controller.h"
#include "store/store_database.h"

extern char** environ;

namespace {

using namespace Kelvane;
using Dunmoor::HeadlessGame;

constexpr const char* kSkin = "environment.desert";
constexpr int32_t kGivenCoins = 200;
constexpr int kRunsAtOnce = 5;
constexpr double kShortestDelay = 1.0;
constexpr double kDelaySpread = 2.5;
// Level 1 played without solving it: the tile below the hole up, the rail right of it left, the
// tile above it down.
constexpr HeadlessGame::SwipeDirection kMoves[] = {HeadlessGame::SwipeDirection::Up, HeadlessGame::SwipeDirection::Left,
                                                   HeadlessGame::SwipeDirection::Down};

Store::ProductData* Product(Engine& engine, std::string_view uniqueId) {
    const Store::StoreController* store = Store::StoreController::Find(engine);
    if (Store::StoreDatabase* database = store ? store->Database() : nullptr)
        for (Store::ProductData& product : database->products)
            if (product.uniqueId == uniqueId) return &product;
    return nullptr;
}

Dunmoor::GameSceneOptions SavedIn(const std::string& folder) {
    Dunmoor::GameSceneOptions options;
    options.saves.folder = folder;
    options.randomSeed = 1;
    return options;
}

// The game process: plays, says so, and plays on at 60 frames a second of real time.
int Play(std::string_view what, const std::string& folder) {
    HeadlessGame game(SavedIn(folder));
    game.Step();
    if (what == "solve") {
        // The first touch leaves the menu and swipes.
        if (!game.Swipe(HeadlessGame::SwipeDirection::Left)) return 11;
        const Vec2 centre = game.ScreenSize() * 0.5f;
        game.Drag(centre, centre - Vec2{HeadlessGame::kSwipePixels, 0.0f}, HeadlessGame::kSwipeFrames);
        // Solved once the tile has slid into place.
        for (int i = 0; i < 120 && game.State()["phase"] != "completing"; ++i) game.Step();
        if (game.State()["phase"] != "completing") return 12;
    } else if (what == "moves") {
        for (const HeadlessGame::SwipeDirection swipe : kMoves)
            if (!game.Swipe(swipe) || game.State()["phase"] != "play") return 14;
    } else if (what == "buy") {
        CurrencyStore::Set(game.GetEngine(), CurrencyType::Coins, kGivenCoins);
        game.Step();
        Store::ProductData* skin = Product(game.GetEngine(), kSkin);
        if (!skin || !Store::StoreController::Of(game.GetEngine()).BuyProduct(*skin, /*select*/ true, /*free*/ false))
            return 13;
    } else {
        return 2;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    using Clock = std::chrono::steady_clock;
    const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
    auto next = Clock::now();
    for (;;) {
        game.Step();
        next = std::max(next + frame, Clock::now());
        std::this_thread::sleep_until(next);
    }
}

// splitmix64: the same delays from the same seed everywhere.
uint64_t Mix(uint64_t& state) {
    uint64_t z = (state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

struct Run {
    int number = 0;
    std::string what;
    std::string folder;
    double delay = 0.0;
    std::string failure;  // why the run itself went wrong
};

// Starts the game process, waits for its "ready", waits `delay` and kills it.
void KillOnce(const std::string& self, Run& run) {
    int out[2];
    if (::pipe(out) != 0) {
        run.failure = "no pipe";
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> args = {self, "--play", run.what, "--save-dir", run.folder};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, self.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        run.failure = std::string("cannot start the game: ") + std::strerror(spawned);
        return;
    }
    std::string said;
    char buffer[256];
    for (;;) {
        pollfd fd{out[0], POLLIN, 0};
        if (::poll(&fd, 1, 120'000) <= 0) break;
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n <= 0) break;
        said.append(buffer, size_t(n));
        if (said.find("ready\n") != std::string::npos) break;
    }
    if (said.find("ready\n") == std::string::npos) {
        ::kill(child, SIGKILL);
        run.failure = "the game never got ready";
    } else {
        std::this_thread::sleep_for(std::chrono::duration<double>(run.delay));
        ::kill(child, SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(out[0]);
    if (run.failure.empty() && !(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) {
        run.failure = "the game ended before it was killed (status " + std::to_string(status) + ")";
    }
}

// The board as the moves left it, with the moves counted, and three undos back to level 1 as loaded.
std::string CheckMoves(HeadlessGame& game) {
    // The same moves on games without a save.
    Dunmoor::GameSceneOptions unsaved;
    unsaved.randomSeed = 1;
    HeadlessGame played(unsaved);
    HeadlessGame loaded(unsaved);
    played.Step();
    loaded.Step();
    for (const HeadlessGame::SwipeDirection swipe : kMoves) played.Swipe(swipe);
    const Kelvane::Json found = game.State();
    if (found["levelIndex"] != 0 || found["moves"] != 3 || found["board"] != played.State()["board"])
        return "level index " + found["levelIndex"].dump() + ", " + found["moves"].dump() +
               " moves; expected level 1 as the three moves left it";
    game.Tap(game.ScreenSize() * 0.5f);  // leaves the menu
    for (int undo = 0; undo < 3; ++undo) {
        if (!game.TapButton("undoButton")) return "no undo button to tap";
        for (int i = 0; i < 120 && game.State()["phase"] != "play"; ++i) game.Step();
    }
    if (game.State()["board"] != loaded.State()["board"]) return "three undos do not give level 1 as loaded";
    return "";
}

// The next start on the run's folder: what the player finds.
std::string Check(const Run& run) {
    HeadlessGame game(SavedIn(run.folder));
    game.Step();
    const int32_t level = Dunmoor::GameController::CurrentLevelIndex(game.GetEngine());
    const int32_t coins = Dunmoor::GameController::Coins(game.GetEngine());
    std::string found = "level index " + std::to_string(level) + ", " + std::to_string(coins) + " coins";
    if (run.what == "solve") {
        if (level == 1 && coins == Dunmoor::LevelController::RewardPerLevel(game.GetEngine())) return "";
        return found + "; expected level index 1 and the level's reward";
    }
    if (run.what == "moves") return CheckMoves(game);
    const Store::ProductData* skin = Product(game.GetEngine(), kSkin);
    const Store::ProductData* selected =
        Store::StoreController::Of(game.GetEngine()).GetSelectedProductData(Store::TabType::Environment);
    const bool owned = skin && skin->IsUnlocked();
    const bool chosen = selected && selected->uniqueId == kSkin;
    found += std::string(", the skin ") + (owned ? "owned" : "not owned") + (chosen ? " and selected" : "");
    if (level == 0 && coins == kGivenCoins - (skin ? skin->Cost() : 0) && owned && chosen) return "";
    return found + "; expected the skin owned, selected and paid for";
}

int Test(int runs, uint64_t seed, const std::vector<std::string>& kinds, const std::filesystem::path& work,
         const std::string& self) {
    std::printf("progress_kill: %d runs, seed %llu\n", runs, static_cast<unsigned long long>(seed));
    std::filesystem::remove_all(work);
    std::vector<Run> all(static_cast<size_t>(runs));
    uint64_t state = seed;
    for (int i = 0; i < runs; ++i) {
        Run& run = all[size_t(i)];
        run.number = i + 1;
        run.what = kinds[size_t(i) % kinds.size()];
        run.folder = (work / ("run-" + std::to_string(run.number))).string();
        run.delay = kShortestDelay + kDelaySpread * double(Mix(state) >> 11) / double(uint64_t(1) << 53);
        std::filesystem::create_directories(run.folder);
    }
    for (size_t first = 0; first < all.size(); first += kRunsAtOnce) {
        std::vector<std::thread> group;
        for (size_t i = first; i < std::min(all.size(), first + size_t(kRunsAtOnce)); ++i)
            group.emplace_back([&self, &run = all[i]] { KillOnce(self, run); });
        for (std::thread& t : group) t.join();
    }
    int failures = 0;
    for (const Run& run : all) {
        const std::string problem = run.failure.empty() ? Check(run) : run.failure;
        std::printf("run %2d: %-5s killed %.2f s after: %s\n", run.number, run.what.c_str(), run.delay,
                    problem.empty() ? "kept" : ("LOST: " + problem).c_str());
        failures += problem.empty() ? 0 : 1;
    }
    if (failures == 0) std::filesystem::remove_all(work);
    std::printf("progress_kill: %d of %d runs lost progress\n", failures, runs);
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string play, saveDir, work;
    std::vector<std::string> kinds = {"solve", "buy"};
    int runs = 20;
    uint64_t seed = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view name = argv[i];
        const char* value = argv[i + 1];
        if (name == "--play") play = value;
        else if (name == "--save-dir") saveDir = value;
        else if (name == "--work") work = value;
        else if (name == "--runs") runs = std::atoi(value);
        else if (name == "--seed") seed = std::strtoull(value, nullptr, 10);
        else if (name == "--kinds") {
            kinds.clear();
            for (std::string_view rest = value; !rest.empty();) {
                const size_t comma = std::min(rest.find(','), rest.size());
                kinds.emplace_back(rest.substr(0, comma));
                rest.remove_prefix(std::min(comma + 1, rest.size()));
            }
        } else {
            std::fprintf(stderr, "progress_kill: unknown option %s\n", argv[i]);
            return 2;
        }
    }
    if (!play.empty()) return Play(play, saveDir);
    if (work.empty() || runs < 1 || kinds.empty()) {
        std::fprintf(stderr, "usage: progress_kill --runs N --seed S [--kinds solve,buy,moves] --work DIR\n");
        return 2;
    }
    return Test(runs, seed, kinds, work, std::filesystem::canonical("/proc/self/exe").string());
}
