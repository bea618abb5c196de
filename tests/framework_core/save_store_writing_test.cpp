// When the save store writes: at the end of a frame with a change (once however many), again after
// a failed write with a pause that grows and at the next change, the periodic write's wake-up time,
// only with automatic saving on, and changes anticipated until the live objects hold them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/framework/save/save_file_io.h"
#include "platform/framework/save/save_file_reader.h"
#include "platform/framework/save/string_hash.h"
#include "platform/framework/save_store/save_store.h"
#include "temp_folder.h"
#include "tests/support/log_capture.h"

namespace Kelvane {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kWriteFailed = "could not be written";

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

size_t Count(const LogCapture& log, const std::string& fragment) {
    size_t n = 0;
    for (const std::string& e : log.Errors()) n += e.find(fragment) != std::string::npos ? 1 : 0;
    return n;
}

class SaveStoreWritingTest : public ::testing::Test {
protected:
    Testing::TempFolder folder;
    Engine engine;
    int writes = 0;
    SaveStore& saves = engine.AddService<SaveStore>(engine, Options());

    SaveStoreOptions Options() {
        SaveStoreOptions options;
        options.folder = folder.Path();
        options.afterWrite = [this] { ++writes; };
        return options;
    }

    std::filesystem::path File() const { return folder.Path() / SaveStore::kFileName; }
    // The level the file holds, or -1 without a file.
    int32_t SavedLevel() const {
        if (!std::filesystem::exists(File())) return -1;
        for (const SaveObjectContainer& c : DecodeSaveFile(ReadBytes(File())).saveObjects)
            if (c.hash == StringToHash("Level Number")) return Json::parse(c.json)["value"].get<int32_t>();
        return -1;
    }
    void Frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) engine.Step(dt);
    }
    void Change(int32_t level) {
        saves.GetInt("Level Number").value = level;
        saves.MarkChanged();
    }
    // Writing the file fails while a folder stands where the temporary file is written.
    void BreakWriting() { std::filesystem::create_directory(folder.Path() / "save.tmp"); }
    void MendWriting() { std::filesystem::remove(folder.Path() / "save.tmp"); }
};

TEST_F(SaveStoreWritingTest, ChangesAreWrittenAtTheEndOfTheirFrameOnceHoweverMany) {
    saves.Init(true, false, -1.0f);
    Frames(1);
    EXPECT_EQ(writes, 0);
    Change(3);
    Change(4);
    saves.MarkChanged();
    EXPECT_TRUE(saves.HasUnwrittenChanges());
    Frames(1);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(SavedLevel(), 4);
    EXPECT_FALSE(saves.HasUnwrittenChanges());
    Frames(60);  // nothing new: nothing written
    EXPECT_EQ(writes, 1);
    Change(5);
    Frames(1);
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(SavedLevel(), 5);
}

TEST_F(SaveStoreWritingTest, WithoutAutomaticSavingOrBeforeInitAChangeWaitsForAnExplicitWrite) {
    Change(2);  // before Init
    Frames(3);
    EXPECT_EQ(writes, 0);
    saves.Init(false, false, -1.0f);
    Change(3);
    Frames(3);
    EXPECT_EQ(writes, 0);
    EXPECT_TRUE(saves.HasUnwrittenChanges());
    EXPECT_EQ(saves.SecondsToNextWrite(), std::numeric_limits<double>::infinity());
    ASSERT_TRUE(saves.FlushNow());
    EXPECT_EQ(SavedLevel(), 3);
    EXPECT_FALSE(saves.HasUnwrittenChanges());
}

// The attempts after a failure come 1, 2, 4 and 8 seconds apart, and a new change tries at once.
TEST_F(SaveStoreWritingTest, AFailedWriteKeepsTheChangeAndRetriesAfterAPauseThatGrows) {
    saves.Init(true, false, -1.0f);
    Frames(1);
    BreakWriting();
    LogCapture log;
    Change(7);
    Frames(1);
    ASSERT_EQ(Count(log, kWriteFailed), 1u);
    EXPECT_TRUE(saves.HasUnwrittenChanges());
    EXPECT_EQ(SavedLevel(), -1);

    // Frame counts of each pause, from the frame of the last attempt: attempted at its last frame.
    for (int pause : {60, 120, 240, 480}) {
        SCOPED_TRACE(pause);
        const size_t before = Count(log, kWriteFailed);
        Frames(pause - 2);
        EXPECT_EQ(Count(log, kWriteFailed), before);
        Frames(2);
        EXPECT_EQ(Count(log, kWriteFailed), before + 1);
    }
    // A change does not wait for the pause.
    Frames(5);
    const size_t before = Count(log, kWriteFailed);
    Change(8);
    Frames(1);
    EXPECT_EQ(Count(log, kWriteFailed), before + 1);

    EXPECT_EQ(SavedLevel(), -1);

    MendWriting();
    Change(9);
    Frames(1);
    EXPECT_EQ(SavedLevel(), 9);
    EXPECT_FALSE(saves.HasUnwrittenChanges());
    EXPECT_EQ(writes, 1);
}

TEST_F(SaveStoreWritingTest, TheNextWriteIsDueAtTheChangeOrTheRetryOrThePeriodicWrite) {
    EXPECT_EQ(saves.SecondsToNextWrite(), std::numeric_limits<double>::infinity());  // not initialised
    saves.Init(true, false, -1.0f);
    EXPECT_NEAR(saves.SecondsToNextWrite(), 30.0, 1e-6);
    Frames(10, 1.0f);
    EXPECT_NEAR(saves.SecondsToNextWrite(), 20.0, 1e-6);
    Change(1);
    EXPECT_EQ(saves.SecondsToNextWrite(), 0.0);
    Frames(1, 1.0f);
    EXPECT_NEAR(saves.SecondsToNextWrite(), 30.0, 1e-6);  // counted from that write
    BreakWriting();
    LogCapture log;
    Change(2);
    Frames(1, 0.25f);
    EXPECT_NEAR(saves.SecondsToNextWrite(), 1.0, 1e-6);
    // A long step (a front end that slept until the periodic write) writes at its end.
    MendWriting();
    Frames(1, 30.0f);
    EXPECT_EQ(SavedLevel(), 2);
}

TEST_F(SaveStoreWritingTest, WithoutAFolderNothingIsDue) {
    Engine bare;
    SaveStore& memory = SaveStore::Of(bare);
    memory.Init(true, false, -1.0f);
    memory.GetInt("Level Number").value = 1;
    memory.MarkChanged();
    EXPECT_EQ(memory.SecondsToNextWrite(), std::numeric_limits<double>::infinity());
}

TEST_F(SaveStoreWritingTest, AnAnticipatedChangeIsWrittenUntilItIsSettled) {
    saves.Init(true, false, -1.0f);
    saves.GetInt("Level Number");
    Frames(1);
    EXPECT_THROW(saves.Anticipate("never asked for", [](Json&) {}), std::logic_error);
    saves.Anticipate("Level Number", [](Json& fields) { fields["value"] = 1; });
    EXPECT_TRUE(saves.IsAnticipated("Level Number"));
    Frames(1);
    EXPECT_EQ(SavedLevel(), 1);
    EXPECT_EQ(saves.GetInt("Level Number").value, 0);  // the live object is left alone
    // The live object takes the change and the anticipation ends in the same frame.
    saves.GetInt("Level Number").value = 1;
    saves.Settle("Level Number");
    Frames(1);
    EXPECT_EQ(SavedLevel(), 1);
    EXPECT_EQ(writes, 2);
    // Dropped without the change: the file follows the live object again.
    saves.Anticipate("Level Number", [](Json& fields) { fields["value"] = 9; });
    Frames(1);
    EXPECT_EQ(SavedLevel(), 9);
    saves.Settle("Level Number");
    Frames(1);
    EXPECT_EQ(SavedLevel(), 1);
    EXPECT_FALSE(saves.IsAnticipated("Level Number"));
}

// A save object the reader would refuse for the size of the file it makes is not written: the
// file on disk stays as it was, the failure is logged, and the change stays pending.
TEST_F(SaveStoreWritingTest, ASaveTooLargeToBeReadBackKeepsTheFileOnDisk) {
    saves.Init(true, false, -1.0f);
    Change(6);
    Frames(1);
    const std::vector<uint8_t> good = ReadBytes(File());
    LogCapture log;
    saves.GetString("Notes").value = std::string(kMaxSaveFileBytes, 'n');
    saves.MarkChanged();
    Frames(1);
    EXPECT_EQ(Count(log, "more than the"), 1u);
    EXPECT_EQ(ReadBytes(File()), good);
    EXPECT_TRUE(saves.HasUnwrittenChanges());
    EXPECT_EQ(SavedLevel(), 6);
}

}  // namespace
}  // namespace Kelvane
