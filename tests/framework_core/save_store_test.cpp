/*
 * Exercises the save store against real files in a temporary folder: loading, typed access by key,
 * writing, repair of bad values and setting aside of bad files. Most tests create a Run, which
 * stands for one launch of the app, change records through the references the store returns, and
 * then cause a write by FlushNow, by stepping frames or by a lifecycle event. The result is
 * checked by decoding the file separately or by starting a second Run on the same folder. A Run
 * loads the file as it is constructed, so prepared files and log captures must come before it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/engine/engine.h"
#include "platform/framework/save/save_file_io.h"
#include "platform/framework/save/save_file_reader.h"
#include "platform/framework/save/string_hash.h"
#include "platform/framework/save_store/save_store.h"
#include "temp_folder.h"
#include "tests/support/log_capture.h"

namespace Kelvane {
namespace {

// A record of the kind the game declares.
class ItemSave final : public RecordSave<ItemSave> {
public:
    bool isUnlocked = false;
    int32_t rewardedVideoWatchedAmount = 0;
    // The strings are the JSON names and their order is the order of the written payload, which
    // the tests compare as exact text. Renaming one would make existing saves fall back to the
    // default for that field.
    static auto Fields() {
        return std::tuple(SaveField("isUnlocked", &ItemSave::isUnlocked),
                          SaveField("rewardedVideoWatchedAmount", &ItemSave::rewardedVideoWatchedAmount));
    }
};

// Copies live state into its field only when asked to flush.
class LiveSave final : public RecordSave<LiveSave> {
public:
    int32_t stored = 0;
    int32_t live = 0;
    int flushes = 0;
    void Flush() override {
        stored = live;
        ++flushes;
    }
    // Just stored is listed, so live and flushes never reach the file; a live value is saved only
    // if Flush has copied it first.
    static auto Fields() { return std::tuple(SaveField("stored", &LiveSave::stored)); }
};

// Binary mode keeps the bytes exactly as they are on disk, which the comparisons with files kept
// aside rely on. A file that does not exist gives an empty vector.
std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Returns the first container whose hash matches the key, or nullptr. The pointer refers into
// data, so it is valid only as long as data lives; calls that pass ReadFile() directly must use
// the result within the same expression.
const SaveObjectContainer* FindContainer(const SaveFileData& data, std::string_view key) {
    for (const auto& c : data.saveObjects)
        if (c.hash == StringToHash(key)) return &c;
    return nullptr;
}

class SaveStoreTest : public ::testing::Test {
protected:
    Testing::TempFolder folder;

    // One run of the app: an engine with a save store on the test folder.
    struct Run {
        // Must stay declared before saves: members are initialised in declaration order, and saves
        // is bound to a service created on this engine.
        Engine engine;
        SaveStore& saves;
        // Registers a store with its own options, here a write interval of 30 seconds, and then
        // initialises it with automatic saving on, clearing off and no fixed wall clock. The
        // optional afterWrite callback lets a test count writes.
        explicit Run(const std::filesystem::path& folder, std::function<void()> afterWrite = {})
            : saves(engine.AddService<SaveStore>(
                  engine, SaveStoreOptions{folder, "test-build", 0, 30.0f, std::move(afterWrite)})) {
            saves.Init(true, false, -1.0f);
        }
        void Frames(int n, float dt) {
            for (int i = 0; i < n; ++i) engine.Step(dt);
        }
    };

    std::filesystem::path File() const { return folder.Path() / "save"; }
    SaveFileData ReadFile() const { return DecodeSaveFile(ReadBytes(File())); }
};

TEST_F(SaveStoreTest, NewKeysStartWithDefaults) {
    Run run(folder.Path());
    EXPECT_EQ(run.saves.GetInt("Level Number").value, 0);
    EXPECT_EQ(run.saves.GetString("Store Type: Environment").value, "");
    EXPECT_FALSE(run.saves.Get<ItemSave>("Store Product:forest").isUnlocked);
    // Asking twice gives the same object, not a copy, which is why tests can assign through the
    // returned reference and find the value saved later.
    EXPECT_EQ(&run.saves.GetInt("Level Number"), &run.saves.GetInt("Level Number"));
}

TEST_F(SaveStoreTest, ValuesSurviveARoundTripThroughTheFile) {
    {
        // The inner scope ends the first run before the file is inspected, so the second run can
        // get its values from nowhere but the disk.
        Run run(folder.Path());
        run.saves.GetInt("Level Number").value = 7;
        run.saves.GetString("Store Type: Environment").value = "desert";
        auto& item = run.saves.Get<ItemSave>("Store Product:desert");
        item.isUnlocked = true;
        item.rewardedVideoWatchedAmount = 2;
        ASSERT_TRUE(run.saves.FlushNow());
    }
    const SaveFileData data = ReadFile();
    const SaveObjectContainer* level = FindContainer(data, "Level Number");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->json, R"({"value":7})");
    EXPECT_TRUE(level->restored);
    EXPECT_EQ(FindContainer(data, "Store Product:desert")->json,
              R"({"isUnlocked":true,"rewardedVideoWatchedAmount":2})");
    EXPECT_EQ(data.buildId, "test-build");

    Run next(folder.Path());
    EXPECT_EQ(next.saves.GetInt("Level Number").value, 7);
    EXPECT_EQ(next.saves.GetString("Store Type: Environment").value, "desert");
    EXPECT_TRUE(next.saves.Get<ItemSave>("Store Product:desert").isUnlocked);
    EXPECT_EQ(next.saves.Get<ItemSave>("Store Product:desert").rewardedVideoWatchedAmount, 2);
}

TEST_F(SaveStoreTest, WritesEveryThirtySecondsOfUnscaledTimeEvenWhilePaused) {
    int writes = 0;
    Run run(folder.Path(), [&] { ++writes; });
    run.saves.GetInt("Level Number").value = 3;
    // A time scale of 0 stops scaled time, so the writes below can come only from unscaled time.
    run.engine.GetClock().SetTimeScale(0.0f);
    // 29 steps of one second stay just under the 30 second interval; the next step reaches it and
    // writes, and 30 more steps bring the second write.
    run.Frames(29, 1.0f);
    EXPECT_FALSE(std::filesystem::exists(File()));
    run.Frames(1, 1.0f);
    ASSERT_TRUE(std::filesystem::exists(File()));
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(FindContainer(ReadFile(), "Level Number")->json, R"({"value":3})");
    run.Frames(30, 1.0f);
    EXPECT_EQ(writes, 2);
}

TEST_F(SaveStoreTest, AutomaticSavingOffWritesOnlyWhenAsked) {
    Engine engine;
    SaveStoreOptions options;
    options.folder = folder.Path();
    auto& saves = engine.AddService<SaveStore>(engine, options);
    // The first argument switches automatic saving off. After that neither 40 seconds of frames
    // nor a Paused event creates the file, while an explicit FlushNow still does.
    saves.Init(false, false, -1.0f);
    for (int i = 0; i < 40; ++i) engine.Step(1.0f);
    saves.OnAppLifecycle(AppLifecycle::Paused);
    EXPECT_FALSE(std::filesystem::exists(File()));
    EXPECT_TRUE(saves.FlushNow());
    EXPECT_TRUE(std::filesystem::exists(File()));
}

struct LifecycleCase {
    AppLifecycle event;
    bool writes;
};

// Supplies the suffix of the parameterised test names, so each event in the table needs a distinct
// result made of letters, digits or underscores.
std::string LifecycleName(AppLifecycle event) {
    switch (event) {
        case AppLifecycle::Paused: return "Paused";
        case AppLifecycle::Resumed: return "Resumed";
        case AppLifecycle::Hidden: return "Hidden";
        case AppLifecycle::Shown: return "Shown";
        case AppLifecycle::Quitting: return "Quitting";
    }
    return "Unknown";
}

// WithParamInterface adds the parameter to the existing fixture; TestWithParam would bring in a
// second Test base beside the one from SaveStoreTest.
class SaveStoreLifecycleTest : public SaveStoreTest, public ::testing::WithParamInterface<LifecycleCase> {};

TEST_P(SaveStoreLifecycleTest, PausedHiddenAndQuittingWriteAtOnce) {
    int syncs = 0;
    Run run(folder.Path(), [&] { ++syncs; });
    run.saves.GetInt("Level Number").value = 4;
    // A tenth of a second is far below the 30 second interval, so a write seen afterwards comes
    // from the event.
    run.Frames(1, 0.1f);
    run.saves.OnAppLifecycle(GetParam().event);
    EXPECT_EQ(std::filesystem::exists(File()), GetParam().writes);
    EXPECT_EQ(syncs, GetParam().writes ? 1 : 0);
}

TEST_F(SaveStoreTest, TheEnginesPauseAndQuitEventsWriteTheFile) {
    Run run(folder.Path());
    run.saves.GetInt("Level Number").value = 6;
    run.Frames(1, 0.1f);
    // Passing false reports the end of a pause, which writes nothing; passing true reports its
    // start and writes at once.
    run.engine.NotifyApplicationPause(false);
    EXPECT_FALSE(std::filesystem::exists(File()));
    run.engine.NotifyApplicationPause(true);
    EXPECT_TRUE(std::filesystem::exists(File()));
    // Removing the file makes the quit event prove itself: it has to write again although no value
    // has changed since the pause.
    std::filesystem::remove(File());
    run.engine.NotifyApplicationQuit();
    EXPECT_TRUE(std::filesystem::exists(File()));
}

INSTANTIATE_TEST_SUITE_P(Events, SaveStoreLifecycleTest,
                         ::testing::Values(LifecycleCase{AppLifecycle::Paused, true},
                                           LifecycleCase{AppLifecycle::Hidden, true},
                                           LifecycleCase{AppLifecycle::Quitting, true},
                                           LifecycleCase{AppLifecycle::Resumed, false},
                                           LifecycleCase{AppLifecycle::Shown, false}),
                         [](const auto& info) { return LifecycleName(info.param.event); });

TEST_F(SaveStoreTest, ContainersNeverAskedForSurviveUnchanged) {
    SaveFileData earlier;
    earlier.buildId = "newer-build";
    // The payloads are chosen to expose any rewriting: this one has uneven spacing and an unknown
    // field, and its restored flag is false. The one with hash 12345 is not JSON at all. Decoding
    // and encoding again would alter or lose them.
    earlier.saveObjects.push_back({StringToHash("upgrades:Speed"), R"({"level": 3, "extra":[1,2]})", false});
    earlier.saveObjects.push_back({StringToHash("Level Number"), R"({"value":5})", true});
    earlier.saveObjects.push_back({12345, "not even json", true});
    WriteSaveFile(File(), earlier);
    {
        Run run(folder.Path());
        run.saves.GetInt("Level Number").value += 1;
        ASSERT_TRUE(run.saves.FlushNow());
    }
    const SaveFileData data = ReadFile();
    ASSERT_EQ(data.saveObjects.size(), 3u);
    // Untouched containers must match completely and keep their position; only the one the run
    // asked for changes, from 5 to 6.
    EXPECT_EQ(data.saveObjects[0], earlier.saveObjects[0]);
    EXPECT_EQ(data.saveObjects[1].json, R"({"value":6})");
    EXPECT_EQ(data.saveObjects[2], earlier.saveObjects[2]);
}

TEST_F(SaveStoreTest, FieldsThisVersionDoesNotKnowAreWrittenBack) {
    SaveFileData earlier;
    earlier.saveObjects.push_back({StringToHash("Store Product:forest"),
                                   R"({"isUnlocked":true,"rewardedVideoWatchedAmount":1,"giftedAt":99})", true});
    WriteSaveFile(File(), earlier);
    {
        Run run(folder.Path());
        auto& item = run.saves.Get<ItemSave>("Store Product:forest");
        EXPECT_TRUE(item.isUnlocked);
        item.rewardedVideoWatchedAmount = 2;
        ASSERT_TRUE(run.saves.FlushNow());
    }
    // giftedAt has no member in ItemSave, yet it comes back with its value, placed after the known
    // fields. Without this, running a build that lacks a field would erase it from the player's
    // save.
    EXPECT_EQ(FindContainer(ReadFile(), "Store Product:forest")->json,
              R"({"isUnlocked":true,"rewardedVideoWatchedAmount":2,"giftedAt":99})");
}

TEST_F(SaveStoreTest, MissingOrMistypedFieldsKeepTheirDefaults) {
    SaveFileData earlier;
    // Damage is contained at the smallest level: a wrong type or a number too large for 32 bits,
    // such as 1e12, resets that field, a missing field keeps its default, and a payload that
    // cannot be parsed resets the whole record.
    earlier.saveObjects.push_back(
        {StringToHash("a"), R"({"isUnlocked":"yes","rewardedVideoWatchedAmount":1e12})", true});
    earlier.saveObjects.push_back({StringToHash("b"), R"({})", true});
    earlier.saveObjects.push_back({StringToHash("c"), R"([broken)", true});
    WriteSaveFile(File(), earlier);
    LogCapture log;
    Run run(folder.Path());
    EXPECT_FALSE(run.saves.Get<ItemSave>("a").isUnlocked);
    EXPECT_EQ(run.saves.Get<ItemSave>("a").rewardedVideoWatchedAmount, 0);
    EXPECT_EQ(run.saves.Get<ItemSave>("b").rewardedVideoWatchedAmount, 0);
    EXPECT_EQ(run.saves.GetInt("c").value, 0);
    EXPECT_TRUE(log.Contains("\"c\" could not be read"));
}

// A value read that this version cannot keep is replaced by its default, which the next write
// puts over the player's data: each is logged, and the file as read goes aside first.
TEST_F(SaveStoreTest, ARepairedValueIsLoggedAndTheFileAsReadIsKeptAsideBeforeTheFirstWrite) {
    // Each row puts one payload under one key, reads it back as text and names a fragment of the
    // expected log message. The rows cover single fields of the wrong kind as well as payloads
    // that cannot be read as an object.
    const struct {
        const char* name;
        const char* key;
        const char* payload;
        std::function<std::string(SaveStore&)> read;  // the value as the run sees it
        const char* value;                            // ... after the repair
        const char* logged;
    } cases[] = {
        {"an integer beyond 32 bits", "Level Number", R"({"value":3000000000})",
         [](SaveStore& s) { return std::to_string(s.GetInt("Level Number").value); }, "0",
         R"(The save object "Level Number" was repaired: "value": 3000000000 is not a 32-bit integer; it is 0 now.)"},
        {"an integer written as a string", "Level Number", R"({"value":"7"})",
         [](SaveStore& s) { return std::to_string(s.GetInt("Level Number").value); }, "0",
         R"("Level Number" was repaired: "value": "7" is not a 32-bit integer; it is 0 now.)"},
        {"an integer that is not whole", "Store Product:forest", R"({"rewardedVideoWatchedAmount":2.5})",
         [](SaveStore& s) {
             return std::to_string(s.Get<ItemSave>("Store Product:forest").rewardedVideoWatchedAmount);
         },
         "0", R"("rewardedVideoWatchedAmount": 2.5 is not a 32-bit integer; it is 0 now.)"},
        {"a flag that is no bool", "Store Product:desert", R"({"isUnlocked":"yes","rewardedVideoWatchedAmount":2})",
         [](SaveStore& s) {
             const auto& item = s.Get<ItemSave>("Store Product:desert");
             // to_string turns the bool into 0 or 1, so "0/2" shows that the flag was reset while
             // the valid number beside it was kept.
             return std::to_string(item.isUnlocked) + "/" + std::to_string(item.rewardedVideoWatchedAmount);
         },
         "0/2", R"("Store Product:desert" was repaired: "isUnlocked": "yes" is not true or false; it is false now.)"},
        {"a string that is no string", "Store Type: Environment", R"({"value":5})",
         [](SaveStore& s) { return s.GetString("Store Type: Environment").value; }, "",
         R"("Store Type: Environment" was repaired: "value": 5 is not a string; it is "" now.)"},
        {"a payload that is no JSON", "Level Number", "{value: 4",
         [](SaveStore& s) { return std::to_string(s.GetInt("Level Number").value); }, "0",
         R"(The save object "Level Number" could not be read; it starts from defaults.)"},
        {"a payload that is no object", "Level Number", "[4]",
         [](SaveStore& s) { return std::to_string(s.GetInt("Level Number").value); }, "0",
         R"(The save object "Level Number" could not be read; it starts from defaults.)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Files kept aside are numbered, so a leftover from the previous case would turn the
        // expected save.corrupt-1 into a later number.
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directories(folder.Path());
        SaveFileData earlier;
        // No run asks for this key; it shows that a repair of one record leaves the others in the
        // file as they were.
        earlier.saveObjects.push_back({StringToHash("untouched"), R"({"value":1})", true});
        earlier.saveObjects.push_back({StringToHash(c.key), c.payload, true});
        WriteSaveFile(File(), earlier);
        // Taken before the run starts, so the copy kept aside can be compared byte for byte with
        // what the store read.
        const std::vector<uint8_t> original = ReadBytes(File());
        const auto aside = folder.Path() / "save.corrupt-1";
        {
            // The capture is created before the run and destroyed after it, so messages from
            // loading are included. The scope also ends the first run before the second one
            // starts.
            LogCapture log;
            Run run(folder.Path());
            EXPECT_EQ(c.read(run.saves), c.value);
            // Kept aside as soon as the value was replaced, before anything was written.
            EXPECT_EQ(run.saves.Activity().writes, 0);
            ASSERT_TRUE(std::filesystem::exists(aside));
            EXPECT_EQ(ReadBytes(aside), original);
            EXPECT_TRUE(log.Contains(c.logged)) << ::testing::PrintToString(log.Errors());
            EXPECT_TRUE(log.Contains("kept aside as " + aside.string()));
            EXPECT_FALSE(run.saves.WritingDisabled());
            // Written at the end of the frame, so that the next start finds it repaired.
            run.Frames(1, 0.1f);
            // One frame of 0.1 seconds is enough: a repair does not wait for the 30 second
            // interval.
            EXPECT_EQ(run.saves.Activity().writes, 1);
        }
        EXPECT_EQ(ReadBytes(aside), original);
        EXPECT_EQ(FindContainer(ReadFile(), "untouched")->json, R"({"value":1})");
        LogCapture log;
        Run next(folder.Path());
        // The second run reads the repaired file, so it sees the same value but logs no error and
        // puts no second copy aside. A repair that was not written would show up here again on
        // each start.
        EXPECT_EQ(c.read(next.saves), c.value);
        EXPECT_TRUE(log.Errors().empty()) << ::testing::PrintToString(log.Errors());
        EXPECT_FALSE(std::filesystem::exists(folder.Path() / "save.corrupt-2"));
    }
}

TEST_F(SaveStoreTest, ARepairTheGameReportsIsLoggedAndKeepsTheFileAsideOnce) {
    SaveFileData earlier;
    earlier.saveObjects.push_back({StringToHash("Level Number"), R"({"value":-5})", true});
    earlier.saveObjects.push_back({StringToHash("currency:0"), R"({"amount":-1})", true});
    WriteSaveFile(File(), earlier);
    const std::vector<uint8_t> original = ReadBytes(File());
    LogCapture log;
    Run run(folder.Path());
    // A negative number is a valid 32-bit integer, so the store returns it as it is. Checking the
    // range of a value is up to the caller, which then tells the store through ReportRepair.
    EXPECT_EQ(run.saves.GetInt("Level Number").value, -5);  // the store itself has no range for it
    // The second argument is the end of a sentence: the store logs it after the key and "was
    // repaired:", so it is phrased to fit there.
    run.saves.ReportRepair("Level Number", "the level index -5 is negative; it is 0 now");
    run.saves.ReportRepair("currency:0", "the amount -1 is negative; it is 0 now");
    EXPECT_TRUE(log.Contains(R"(The save object "Level Number" was repaired: the level index -5 is negative)"));
    EXPECT_TRUE(log.Contains(R"(The save object "currency:0" was repaired: the amount -1 is negative)"));
    EXPECT_EQ(ReadBytes(folder.Path() / "save.corrupt-1"), original);
    // Two reports in one run share a single copy, since both concern the same file as it was read.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "save.corrupt-2"));
    // After the reports the store has something to write, although the test itself assigned no
    // value.
    EXPECT_TRUE(run.saves.HasUnwrittenChanges());
}

TEST_F(SaveStoreTest, ARepairOfAValueThatCameFromNoFileKeepsNothingAside) {
    LogCapture log;
    Run run(folder.Path());
    // There was no file to load, so there is nothing to preserve: the report is still logged, but
    // no copy is made and writing stays enabled.
    run.saves.ReportRepair("Level Number", "the level index -5 is negative; it is 0 now");
    EXPECT_TRUE(log.Contains("was repaired"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "save.corrupt-1"));
    EXPECT_FALSE(run.saves.WritingDisabled());
}

TEST_F(SaveStoreTest, ARefusedFileIsKeptAsideAndTheGameStartsFromDefaults) {
    const std::string garbage = "this is not a save file";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the run tries to load it.
    std::ofstream(File(), std::ios::binary) << garbage;
    LogCapture log;
    Run run(folder.Path());
    EXPECT_EQ(run.saves.GetInt("Level Number").value, 0);
    // A file that cannot be decoded is reported once, not once for each key requested afterwards.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(log.Contains("kept aside"));
    const auto aside = folder.Path() / "save.corrupt-1";
    ASSERT_TRUE(std::filesystem::exists(aside));

    run.saves.GetInt("Level Number").value = 2;
    ASSERT_TRUE(run.saves.FlushNow());
    // 100 seconds cover several 30 second intervals. Later writes must go to the normal save file
    // and leave the copy with its original text.
    run.Frames(100, 1.0f);  // several automatic writes
    const std::vector<uint8_t> kept = ReadBytes(aside);
    EXPECT_EQ(std::string(kept.begin(), kept.end()), garbage);
    EXPECT_EQ(FindContainer(ReadFile(), "Level Number")->json, R"({"value":2})");
}

TEST_F(SaveStoreTest, AFileThatCannotBeReadIsLeftAloneAndNothingIsWritten) {
    // A directory makes the reading itself fail, unlike a file with bad contents. The store then
    // cannot know what the player has, so it moves nothing aside and refuses to write: FlushNow
    // returns false.
    std::filesystem::create_directories(File());  // a folder where the file should be
    LogCapture log;
    Run run(folder.Path());
    EXPECT_TRUE(log.Contains("could not be read"));
    EXPECT_TRUE(run.saves.WritingDisabled());
    EXPECT_FALSE(run.saves.FlushNow());
    EXPECT_TRUE(std::filesystem::is_directory(File()));
}

TEST_F(SaveStoreTest, FlushIsCalledOnEverySaveObjectBeforeWriting) {
    Run run(folder.Path());
    auto& live = run.saves.Get<LiveSave>("live");
    // The value 42 goes into live alone, so finding it under "stored" proves that Flush ran before
    // the record was encoded.
    live.live = 42;
    ASSERT_TRUE(run.saves.FlushNow());
    EXPECT_EQ(live.flushes, 1);
    EXPECT_EQ(FindContainer(ReadFile(), "live")->json, R"({"stored":42})");
}

TEST_F(SaveStoreTest, TheRecordsTimesAccumulateOverRuns) {
    {
        Run run(folder.Path());
        // Initialises the store a second time, now with a wall clock fixed at 1000 seconds so that
        // the exit time can be compared exactly. The constructor had already initialised it
        // without one.
        run.saves.Init(true, false, 1000.0f);  // a fixed wall clock
        run.engine.GetClock().SetTimeScale(0.5f);
        run.Frames(10, 1.0f);
        ASSERT_TRUE(run.saves.FlushNow());
        const SaveFileData data = ReadFile();
        // Ten one-second steps at half speed give 10 * 0.5 = 5 seconds of game time, while running
        // time ignores the scale and reaches 10.
        EXPECT_FLOAT_EQ(data.gameTime, 5.0f);
        EXPECT_FLOAT_EQ(data.runningTime, 10.0f);
        EXPECT_FLOAT_EQ(data.lastFlushTime, 10.0f);
        EXPECT_EQ(data.lastExitTime, SaveDateTime::FromUnixSeconds(1000));
    }
    Run next(folder.Path());
    next.Frames(4, 1.0f);
    ASSERT_TRUE(next.saves.FlushNow());
    const SaveFileData data = ReadFile();
    // Game time and running time continue from the file, 5 + 4 = 9 and 10 + 4 = 14. The last flush
    // time is counted within the run, so it is 4 and not 14.
    EXPECT_FLOAT_EQ(data.gameTime, 9.0f);
    EXPECT_FLOAT_EQ(data.runningTime, 14.0f);
    EXPECT_FLOAT_EQ(data.lastFlushTime, 4.0f);
    EXPECT_EQ(data.lastExitTime.Kind(), SaveDateTimeKind::Utc);
    // This run has no fixed clock, so its exit time must come from the real one and lie far beyond
    // the 1000 seconds stored before.
    EXPECT_GT(data.lastExitTime.Ticks(), SaveDateTime::FromUnixSeconds(1'600'000'000).Ticks());
}

TEST_F(SaveStoreTest, ClearingSavesIgnoresTheFile) {
    {
        Run run(folder.Path());
        run.saves.GetInt("Level Number").value = 9;
        ASSERT_TRUE(run.saves.FlushNow());
    }
    // Set up by hand because Run passes false for clearing; here the second argument of Init is
    // true, and the stored 9 must not show up.
    Engine engine;
    SaveStoreOptions options;
    options.folder = folder.Path();
    auto& saves = engine.AddService<SaveStore>(engine, options);
    saves.Init(true, true, -1.0f);
    EXPECT_EQ(saves.GetInt("Level Number").value, 0);
}

TEST_F(SaveStoreTest, AKeyAskedForAsAnotherTypeIsAProgrammingFault) {
    Run run(folder.Path());
    run.saves.GetInt("Level Number");
    // The first request fixes the type of a key for the run. Asking for it as another type throws
    // rather than replacing the record or reading its data in the wrong form.
    EXPECT_THROW(run.saves.GetString("Level Number"), std::logic_error);
}

TEST_F(SaveStoreTest, WithoutAFolderSavesStayInMemory) {
    Engine engine;
    // Of supplies a store without options, so there is no folder: values can be used and show up
    // in Snapshot, but FlushNow returns false and the file path is empty. Tests that need no file
    // can work this way.
    SaveStore& saves = SaveStore::Of(engine);
    saves.Init(true, false, -1.0f);
    saves.GetInt("Level Number").value = 1;
    EXPECT_FALSE(saves.FlushNow());
    EXPECT_EQ(saves.Snapshot().saveObjects.size(), 1u);
    EXPECT_TRUE(saves.FilePath().empty());
}

}  // namespace
}  // namespace Kelvane
