/*
 * Plays the game's levels one after another without a screen, checks the save after each, and
 * stops at the first failure. RunAutoplay settles the save folder, the caller's or a temporary
 * one, and hands it with the levels to a Session. Session::Run keeps one game for the whole run
 * and calls PlayOne for each level, which solves it, plays the solution and compares the written
 * save with the game's state. Solutions are kept by the level's place in the database, so later
 * passes reuse them. Progress goes to out, failures to err, and the result is 0 or 1.
 */
#include "tools/autoplay/autoplay_session.h"

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "board/game_controller.h"
#include "board/levels_in_use.h"
#include "platform/framework/save_store/save_store.h"
#include "scene/game_scene.h"
#include "scene/headless_game.h"
#include "tools/autoplay/level_play.h"
#include "tools/autoplay/memory_report.h"
#include "tools/autoplay/saved_progress.h"
#include "tools/commands/command_line.h"

namespace Kelvane::Tools {
namespace {

// A folder of its own under the system's temporary folder, removed with this object.
class TemporaryFolder {
public:
    // mkdtemp writes the folder's real name over the six X's, so it needs a string it may change.
    // If it fails, path_ stays empty, which is how RunAutoplay learns of it.
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "dunmoor-autoplay-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TemporaryFolder() {
        // With an error code remove_all reports a failure instead of throwing, as a throw from a
        // destructor would end the program.
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    // A copy would remove the folder while the other object still uses it.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Counts levels that passed every check, the save's included; one that fails is left out of the
// closing line.
struct Totals {
    int32_t levels = 0;
    int64_t moves = 0;
};

// One run over the levels. It keeps references to the options and file names, so both must outlive
// it. A slot is a level's place in the database, while an index goes on growing as the levels
// repeat.
class Session {
public:
    Session(const AutoplayOptions& options, const std::vector<std::string_view>& fileNames, std::FILE* out,
            std::FILE* err)
        : options_(options), fileNames_(fileNames), out_(out), err_(err) {}

    int Run(Dunmoor::LevelsDatabase levels, const std::filesystem::path& saveFolder) {
        // Read before the levels are moved into the game. It must not be 0, as indexes are taken
        // modulo it; RunAutoplay turns an empty database away.
        const int32_t count = int32_t(levels.levels.size());
        // May exceed the count: with 3 levels and 7 to play, starting at index 0, the slots go 0,
        // 1, 2, 0, 1, 2, 0.
        const int32_t toPlay = options_.levels.value_or(count);
        solutions_.resize(size_t(count));

        Dunmoor::GameSceneOptions sceneOptions;
        sceneOptions.randomSeed = options_.seed;
        sceneOptions.saves.folder = saveFolder;
        const auto wallStart = std::chrono::steady_clock::now();
        Dunmoor::HeadlessGame game(std::move(sceneOptions), std::move(levels));
        game.Step();  // the scene starts: the saved level's board behind the menu
        // Game time counts from after the first step, whereas wall time also includes building the
        // game.
        const double gameStart = game.GetEngine().GetClock().TimePrecise();

        std::optional<MemoryReport> firstPass;
        if (options_.reportMemory) Print(FormatMemoryReport(Report(game, "at the start")));
        int status = 0;
        for (int32_t played = 0; played < toPlay && status == 0; ++played) {
            status = PlayOne(game, count);
            // True once at most, when as many levels have been played as there are. Each has then
            // had its needs met once, which makes this the baseline for growth.
            if (status == 0 && options_.reportMemory && played + 1 == count) {
                firstPass = Report(game, "after the first pass over the " + std::to_string(count) + " levels");
                Print(FormatMemoryReport(*firstPass));
            }
        }

        const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        Print("autoplay: " + std::to_string(totals_.levels) + " levels played, " + std::to_string(totals_.moves) +
              " moves, game time " + Seconds(game.GetEngine().GetClock().TimePrecise() - gameStart) + ", wall time " +
              Seconds(wallSeconds) + ", " + std::to_string(game.Frames()) + " frames\n");
        // Logged errors are reported but leave the status as it is.
        if (!game.Errors().empty())
            Print("the game logged " + std::to_string(game.Errors().size()) +
                  " errors, the first: " + game.Errors().front() + "\n");

        if (status == 0 && options_.reportMemory) {
            const MemoryReport end = Report(game, "at the end");
            Print(FormatMemoryReport(end));
            // Growth needs play beyond the baseline: with 10 levels, 10 plays leave nothing to
            // compare and 11 do.
            if (firstPass && toPlay > count) {
                const std::vector<std::string> grew = MemoryGrowth(*firstPass, end);
                for (const std::string& line : grew) Fail("memory grew after the first pass: " + line);
                if (!grew.empty()) status = 1;
            }
        }
        // Reached after a failed level too, since the loop ends by status and not by returning.
        game.Quit();
        return status;
    }

private:
    int PlayOne(Dunmoor::HeadlessGame& game, int32_t count) {
        Engine& engine = game.GetEngine();
        // Asked of the game each time, as completing a level moves it on. With 10 levels, index 12
        // is slot 2.
        const int32_t index = Dunmoor::GameController::CurrentLevelIndex(engine);
        const size_t slot = size_t(index % count);
        const Dunmoor::Level& level = Dunmoor::LevelsInUse::Of(engine).GetLevel(index);
        // Every pass over the levels draws the same random numbers (scenery, the route chosen, the
        // next board's surroundings), so that it needs the same pieces as the pass before: a count
        // that grows then is a leak, not a rare draw that asked for more scenery than any before.
        game.GetEngine().GetRandom().Seed(LevelSeed(options_.seed, slot));
        // The levels repeat past the last one: each is solved once.
        if (!solutions_[slot]) solutions_[slot] = SolveLevel(level);
        if (!solutions_[slot]->failure.empty()) {
            Fail(FileOf(slot) + "level index " + std::to_string(index) + ": " + solutions_[slot]->failure);
            return 1;
        }
        const LevelOutcome outcome = PlayLevel(game, level, solutions_[slot]->moves);
        if (!outcome.Ok()) {
            Fail(FileOf(slot) + outcome.failure);
            return 1;
        }

        // The save the game keeps, written now rather than at its next automatic save.
        SaveStore& saves = SaveStore::Of(game.GetEngine());
        if (!saves.FlushNow()) {
            Fail(FileOf(slot) + "level index " + std::to_string(index) + ": the save store wrote no save file");
            return 1;
        }
        // The index is read again here, after the level was completed, so the save is compared
        // with the progress made. The messages keep the old index, that of the level just played.
        const std::vector<std::string> differences =
            CompareSavedProgress(saves.FilePath(), Dunmoor::GameController::CurrentLevelIndex(engine),
                                 Dunmoor::GameController::Coins(engine));
        // Every difference is printed before the run stops, not just the first.
        for (const std::string& difference : differences)
            Fail(FileOf(slot) + "level index " + std::to_string(index) + " completed: " + difference);
        if (!differences.empty()) return 1;

        const LevelPlayed& played = outcome.played;
        ++totals_.levels;
        totals_.moves += played.moves;
        Print("index " + std::to_string(played.levelIndex) + Named(slot) + "  moves " + std::to_string(played.moves) +
              "  game " + Seconds(played.gameSeconds) + "  coins " + std::to_string(played.coins) + "\n");
        return 0;
    }

    // Relies on Run having sized solutions_, whose length serves as the number of levels.
    MemoryReport Report(Dunmoor::HeadlessGame& game, std::string label) const {
        const int32_t count = int32_t(solutions_.size());
        return TakeMemoryReport(game.GetEngine(), std::move(label),
                                Dunmoor::GameController::CurrentLevelIndex(game.GetEngine()) % count);
    }

    // The list of names may be shorter than the levels, or empty; the line then goes without a
    // name.
    std::string Named(size_t slot) const {
        return slot < fileNames_.size() ? "  " + std::string(fileNames_[slot]) : std::string();
    }

    // The finaliser of splitmix64 over the run's seed and the level's place in the database.
    // "0003-gold-bar.json: " before a failure, when the file is known.
    std::string FileOf(size_t slot) const {
        return slot < fileNames_.size() ? std::string(fileNames_[slot]) + ": " : std::string();
    }

    // Takes the slot and not the index, so that with 10 levels indexes 2 and 12 get the same seed.
    // Unsigned overflow simply wraps, and since each step can be undone, different slots of a run
    // get different seeds. The 1 added keeps seed 0 with slot 0 from mixing a plain 0, which would
    // stay 0.
    static uint64_t LevelSeed(uint64_t seed, size_t slot) {
        uint64_t h = seed * 0x9e3779b97f4a7c15ULL + uint64_t(slot) + 1;
        h = (h ^ (h >> 30)) * 0xbf58476d1ce4e5b9ULL;
        h = (h ^ (h >> 27)) * 0x94d049bb133111ebULL;
        return h ^ (h >> 31);
    }

    static std::string Seconds(double seconds) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f s", seconds);
        return text;
    }

    void Print(const std::string& text) {
        std::fputs(text.c_str(), out_);
        // Flushed at once, so that the lines of finished levels are out even if a later one brings
        // the program down.
        std::fflush(out_);
    }
    // Prints and no more: the caller sets the status itself.
    void Fail(const std::string& text) { std::fprintf(err_, "autoplay: %s\n", text.c_str()); }

    const AutoplayOptions& options_;
    const std::vector<std::string_view>& fileNames_;
    std::FILE* out_;
    std::FILE* err_;
    // One entry per slot, empty until that level is first reached.
    std::vector<std::optional<LevelSolution>> solutions_;
    Totals totals_;
};

}  // namespace

int RunAutoplay(const AutoplayOptions& options, Dunmoor::LevelsDatabase levels,
                const std::vector<std::string_view>& fileNames, std::FILE* out, std::FILE* err) {
    if (levels.levels.empty()) {
        std::fputs("autoplay: there are no levels to play\n", err);
        return 1;
    }
    // Declared out here so that it lasts until Run has returned and the game has quit; the folder
    // is removed after that.
    std::optional<TemporaryFolder> temporary;
    std::filesystem::path folder = options.saveDir;
    if (folder.empty()) {
        temporary.emplace();
        folder = temporary->Path();
        if (folder.empty()) {
            std::fputs("autoplay: cannot make a temporary save folder\n", err);
            return 1;
        }
    }
    // Run for a given folder and a temporary one alike. An empty text means success.
    if (const std::string error = CreateSaveFolder(folder); !error.empty()) {
        std::fprintf(err, "autoplay: %s\n", error.c_str());
        return 1;
    }
    return Session(options, fileNames, out, err).Run(std::move(levels), folder);
}

}  // namespace Kelvane::Tools
