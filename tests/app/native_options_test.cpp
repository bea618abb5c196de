// The native game's command line.
#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/native/native_options.h"

namespace Kelvane::App {
namespace {

// Takes the words by value because the parser wants mutable char pointers: they point into this
// copy, which lives until the call returns. The words hold no program name.
std::optional<NativeOptions> Parse(std::vector<std::string> words, std::string& error) {
    std::vector<char*> args;
    for (std::string& word : words) args.push_back(word.data());
    return ParseNativeOptions(std::span<char* const>(args.data(), args.size()), error);
}

// The folder contains a space and must arrive whole, as one word. Without options the parse still
// succeeds and leaves the folder empty.
TEST(NativeOptions, SaveDirNamesTheSaveFolder) {
    std::string error;
    const auto options = Parse({"--frames", "4", "--save-dir", "/tmp/saves here"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->saveDir, "/tmp/saves here");
    EXPECT_EQ(options->frames, 4);
    const auto defaults = Parse({}, error);
    ASSERT_TRUE(defaults) << error;
    EXPECT_EQ(defaults->saveDir, "");  // the XDG data folder
}

TEST(NativeOptions, DevTurnsOnDeveloperMode) {
    std::string error;
    const auto developer = Parse({"--save-dir", "saves", "--dev"}, error);
    ASSERT_TRUE(developer) << error;
    EXPECT_TRUE(developer->developerMode);
    EXPECT_EQ(developer->saveDir, "saves");
    const auto player = Parse({"--frames", "2"}, error);
    ASSERT_TRUE(player) << error;
    EXPECT_FALSE(player->developerMode);
    // The switch takes no value, so a word that merely begins with it is refused.
    EXPECT_FALSE(Parse({"--dev=1"}, error));
}

// A missing folder and an empty one both fail with the same message, so an empty word can't pass
// for the default.
TEST(NativeOptions, SaveDirNeedsAFolder) {
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"--save-dir"}, std::vector<std::string>{"--save-dir", ""}}) {
        std::string error;
        EXPECT_FALSE(Parse(words, error));
        EXPECT_NE(error.find("--save-dir needs"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace Kelvane::App
