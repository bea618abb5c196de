// Interop with a real peer: the .NET binary formatter of Mono reads the files our writer makes
// and writes files our reader reads, byte for byte the same as ours. The C# side
// (interop/*.cs) is compiled here at test time; without mcs and mono the tests are skipped.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "layout_builder.h"
#include "platform/framework/save/float_bits.h"
#include "platform/framework/save/save_file_error.h"
#include "platform/framework/save/save_file_reader.h"
#include "platform/framework/save/save_file_writer.h"
#include "sample_saves.h"
#include "test_bytes.h"

namespace Kelvane::SaveFileTests {
namespace {

namespace fs = std::filesystem;

// Looks through the PATH folders in order and stops at the first that holds the program with
// execute permission.
bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    // An unset PATH gives a null pointer, which a string must not be built from; the empty text
    // makes the loop end at once and the answer false.
    std::stringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        // A shell takes an empty PATH entry for the current folder; here it is passed over.
        if (!dir.empty() && ::access((fs::path(dir) / program).c_str(), X_OK) == 0) return true;
    }
    return false;
}

// Single quotes keep spaces and other special characters from being split or expanded by the
// shell. The path must not contain a single quote itself, as nothing is escaped.
std::string Quote(const fs::path& path) { return "'" + path.string() + "'"; }

// Reads in binary so that save files come through unchanged as well as logs. A file that cannot be
// opened gives an empty string.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The leading x keeps a value on the line even for an empty string, which becomes "x"; "{}"
// becomes "x7b7d". Hex also keeps spaces and line breaks in the json from upsetting a format split
// by both.
std::string HexText(std::string_view s) {
    std::string out = "x";
    char byte[3];
    // As unsigned char a byte above 7f prints as two digits; a negative char would be widened to
    // eight.
    for (unsigned char c : s) {
        std::snprintf(byte, sizeof byte, "%02x", c);
        out += byte;
    }
    return out;
}

// Compares floats by their bits: 1.5 gives 3fc00000, and -0.0 gives 80000000 where 0.0 gives
// 00000000.
std::string Bits32(float f) {
    char text[9];
    std::snprintf(text, sizeof text, "%08x", unsigned(FloatBits(f)));
    return text;
}

// The peer's values format (see interop/Program.cs).
std::string ValuesText(const SaveFileData& data, bool withList) {
    // Sixteen hex digits and the terminator. The raw value is printed whole, so the date's kind is
    // compared along with its ticks.
    char date[17];
    std::snprintf(date, sizeof date, "%016llx", static_cast<unsigned long long>(data.lastExitTime.raw));
    // The order is that of the peer's format, not of the class members: the object count comes
    // last so that the object lines can follow it.
    std::string text = "buildId " + HexText(data.buildId) + "\nlevelId " + std::to_string(data.levelId) +
                       "\ngameTime " + Bits32(data.gameTime) + "\nlastExitTime " + date + "\nlastFlushTime " +
                       Bits32(data.lastFlushTime) + "\nrunningTime " + Bits32(data.runningTime) + "\nsaveObjects " +
                       std::to_string(data.saveObjects.size()) + "\n";
    for (const SaveObjectContainer& c : data.saveObjects) {
        // The second container of TwoObjectsSave gives "object -7 1 x7b7d".
        text += "object " + std::to_string(c.hash) + (c.restored ? " 1 " : " 0 ") + HexText(c.json) + "\n";
    }
    // Expected when the peer reads a file, but left out of the values it is given to write from.
    // The count is that of saveObjects because the list holds the same containers.
    if (withList) text += "list " + std::to_string(data.saveObjects.size()) + " 1\n";
    return text;
}

std::vector<SaveFileData> InteropCases() {
    SaveFileData many = GameLikeSave();
    // Adds 60 containers with distinct json, hashes from 0 down to -59 * 104729 = -6179011, and
    // restored true for the even ones.
    for (int32_t i = 0; i < 60; ++i) many.saveObjects.push_back({-i * 104729, "{\"slot\":" + std::to_string(i) + "}", i % 2 == 0});
    SaveFileData local = TwoObjectsSave();
    // The ticks are 739616 days of 864000000000 each, midnight on 2026-01-01, the date
    // TwoObjectsSave already has; what changes is the kind.
    local.lastExitTime = SaveDateTime::FromTicks(639028224000000000ull, SaveDateTimeKind::Local);
    // A NaN with an extra low bit set, which shows up any step that replaces it by the usual
    // 7fc00000.
    local.gameTime = FloatFromBits(0x7FC00001u);
    // Equal to 0.0 under ==, so only a comparison by bits can tell that the sign was kept.
    local.lastFlushTime = -0.0f;
    return {TwoObjectsSave(), EmptySave(), GameLikeSave(), many, local};
}

// Compiles the peer anew for each test and gives the tests their ways to run it. A skip or a
// failed assertion in SetUp keeps the test body from running, so the bodies can rely on the
// program being there.
class SaveFileInterop : public testing::Test {
protected:
    // ctest runs each test in a process of its own, possibly at the same time as the others:
    // every test compiles the peer into a folder of its own.
    void SetUp() override {
        if (!OnPath("mcs") || !OnPath("mono")) GTEST_SKIP() << "mcs and mono are not installed";
        work = fs::path(SAVEFILE_INTEROP_WORK_DIR) / testing::UnitTest::GetInstance()->current_test_info()->name();
        // Clears what an earlier run left, so an old program or output file cannot pass for a new
        // one.
        fs::remove_all(work);
        fs::create_directories(work);
        const fs::path sources = fs::path(DUNMOOR_SOURCE_DIR) / "tests/savefile/interop";
        const std::string command = "mcs -nologo -out:" + Quote(Peer()) + " " + Quote(sources / "SaveModel.cs") + " " +
                                    Quote(sources / "Program.cs") + " > " + Quote(work / "mcs.log") + " 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << "the C# peer did not compile:\n" << ReadText(work / "mcs.log");
    }

    fs::path Work() const { return work; }
    // The file name matters: the compiler names the assembly after it, and the save files name
    // their library "Dunmoor".
    fs::path Peer() const { return work / "Dunmoor.exe"; }

    // Runs the peer with its output in a file (a pipe closed early makes it fail).
    void RunPeer(const std::string& mode, const fs::path& input, const fs::path& output) {
        // A failed assertion leaves this helper only, not the test that called it; the caller then
        // goes on to an output that may be absent and reports that as well.
        const fs::path log = Work() / "mono.log";
        const std::string command = "mono " + Quote(Peer()) + " " + mode + " " + Quote(input) + " " + Quote(output) +
                                    " > " + Quote(log) + " 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << command << "\n" << ReadText(log);
    }

    // The peer's exit code, its output in the log.
    int PeerExitCode(const std::string& mode, const fs::path& input, const fs::path& output) {
        // This is the status from std::system, where on POSIX an exit code of 1 shows as 256, so
        // compare it with 0 and nothing else.
        const std::string command = "mono " + Quote(Peer()) + " " + mode + " " + Quote(input) + " " + Quote(output) +
                                    " > " + Quote(Work() / "mono.log") + " 2>&1";
        return std::system(command.c_str());
    }

    static void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before the peer is started.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    fs::path work;
};

TEST_F(SaveFileInterop, PeerReadsEveryFieldOfOurFiles) {
    int n = 0;
    for (const SaveFileData& data : InteropCases()) {
        const fs::path file = Work() / ("ours-" + std::to_string(n) + ".save");
        // The counter moves on in the second name, so the input and output of one case share a
        // number.
        const fs::path printed = Work() / ("ours-" + std::to_string(n++) + ".txt");
        WriteBytes(file, EncodeSaveFile(data));
        RunPeer("read", file, printed);
        EXPECT_EQ(ReadText(printed), ValuesText(data, true));
    }
}

// Goes the other way round: the peer gets the values as text and writes the file, which must then
// decode to the same data and equal our own encoding.
TEST_F(SaveFileInterop, WeReadThePeersFilesAndWriteTheSameBytes) {
    int n = 0;
    for (const SaveFileData& data : InteropCases()) {
        const fs::path values = Work() / ("peer-" + std::to_string(n) + ".values");
        const fs::path file = Work() / ("peer-" + std::to_string(n++) + ".save");
        std::ofstream(values, std::ios::binary) << ValuesText(data, false);
        RunPeer("write", values, file);
        const std::string text = ReadText(file);
        const std::vector<uint8_t> bytes(text.begin(), text.end());
        // One case holds a NaN, for which a plain float comparison would not hold.
        EXPECT_EQ(DecodeSaveFile(bytes), data);
        EXPECT_EQ(bytes, EncodeSaveFile(data));
    }
}

TEST_F(SaveFileInterop, PeerAcceptsTheOtherLayoutsWeAccept) {
    // The reader's leniency stays within what the format allows: the peer reads them too.
    LayoutOptions everythingInline;
    // Containers go inside the array and the list inside the root, with ids moved up by 40, so the
    // root is 41 instead of 1.
    everythingInline.inlineList = everythingInline.inlineContainers = true;
    everythingInline.idShift = 40;
    everythingInline.listCapacity = 300;
    everythingInline.listVersion = 9;
    LayoutOptions reordered;
    reordered.membersReordered = true;
    reordered.listAsUserClass = true;
    int n = 0;
    for (const LayoutOptions& options : {everythingInline, reordered}) {
        const fs::path file = Work() / ("variant-" + std::to_string(n) + ".save");
        const fs::path printed = Work() / ("variant-" + std::to_string(n++) + ".txt");
        WriteBytes(file, BuildLayout(GameLikeSave(), options));
        RunPeer("read", file, printed);
        // The values text shows no ids, capacity or member order, so each variant must print just
        // what the usual layout prints.
        EXPECT_EQ(ReadText(printed), ValuesText(GameLikeSave(), true));
    }
}

TEST_F(SaveFileInterop, PeerRefusesTheTypeNamesWeRefuse) {
    // The reader's strictness about names is the .NET reader's own: it cannot resolve them.
    struct Rename {
        const char* from;
        const char* to;
    };
    // Each new name is as long as the old one, so the length prefixes stay right and the name
    // alone is wrong. The \x03 is the first byte of the member count, which ties the last pattern
    // to the class record and not to the array types.
    const Rename renames[] = {
        {"Dunmoor, Version=0.0.0.0", "Dunmoos, Version=0.0.0.0"},
        {"Dunmoor.SaveFile", "Dunmoor.SaveData"},
        {"Dunmoor.SaveObjectContainer\x03", "Dunmoor.SaveObjectContainex\x03"},
    };
    const auto bytesOf = [](std::string_view text) { return std::vector<uint8_t>(text.begin(), text.end()); };
    int n = 0;
    for (const Rename& rename : renames) {
        SCOPED_TRACE(rename.to);
        const std::vector<uint8_t> bytes =
            Replace(EncodeSaveFile(TwoObjectsSave()), bytesOf(rename.from), bytesOf(rename.to));
        // Replace gives nothing back when the pattern is absent, and an empty file would be
        // refused for another reason.
        ASSERT_FALSE(bytes.empty());
        EXPECT_THROW(DecodeSaveFile(bytes), SaveFileError);
        const fs::path file = Work() / ("renamed-" + std::to_string(n) + ".save");
        WriteBytes(file, bytes);
        EXPECT_NE(PeerExitCode("read", file, Work() / ("renamed-" + std::to_string(n++) + ".txt")), 0)
            << ReadText(Work() / "mono.log");
    }
}

}  // namespace
}  // namespace Kelvane::SaveFileTests
