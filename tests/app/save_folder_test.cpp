// Where the native game keeps its save, by the XDG base directory rules.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/native/save_folder.h"

namespace Kelvane::App {
namespace {

struct FolderCase {
    const char* xdgDataHome;  // nullptr: unset
    const char* home;
    const char* expected;
};

TEST(SaveFolder, FollowsXdgDataHomeThenHome) {
    const FolderCase cases[] = {
        {"/data", "/home/ann", "/data/dunmoor"},
        {"/data/", "/home/ann", "/data/dunmoor"},
        {nullptr, "/home/ann", "/home/ann/.local/share/dunmoor"},
        {"", "/home/ann", "/home/ann/.local/share/dunmoor"},
        {"relative/data", "/home/ann", "/home/ann/.local/share/dunmoor"},  // the rules say to ignore it
        {"/data", nullptr, "/data/dunmoor"},
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
        {"relative", "relative-home", ""},
    };
    for (const FolderCase& c : cases) {
        SCOPED_TRACE(std::string(c.xdgDataHome ? c.xdgDataHome : "(unset)") + " / " + (c.home ? c.home : "(unset)"));
        EXPECT_EQ(DefaultSaveFolder(c.xdgDataHome, c.home).lexically_normal(),
                  std::filesystem::path(c.expected).lexically_normal());
    }
}

class SaveFolderCreation : public testing::Test {
protected:
    void SetUp() override {
        // The test's own name too: under node every process has the same pid, and ctest runs the
        // tests of this suite side by side.
        const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        root =
            std::filesystem::temp_directory_path() / ("dunmoor-save-folder-" + std::to_string(::getpid()) + "-" + test);
        std::filesystem::remove_all(root);
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    std::filesystem::path root;
};

TEST_F(SaveFolderCreation, MissingFoldersAreCreatedAndExistingOnesKept) {
    const std::filesystem::path folder = root / "share" / "dunmoor";
    std::string error;
    ASSERT_TRUE(CreateSaveFolder(folder, error)) << error;
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    std::ofstream(folder / "save") << "kept";
    EXPECT_TRUE(CreateSaveFolder(folder, error)) << error;
    EXPECT_TRUE(std::filesystem::exists(folder / "save"));
}

TEST_F(SaveFolderCreation, AFileInTheWayIsReported) {
    std::filesystem::create_directories(root);
    std::ofstream(root / "dunmoor") << "not a folder";
    std::string error;
    EXPECT_FALSE(CreateSaveFolder(root / "dunmoor", error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace Kelvane::App
