#pragma once
// Command line of the native front end.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace Kelvane::App {

struct NativeOptions {
    int64_t frames = 0;          // quit after this many frames; 0 runs until the window closes
    std::string screenshot;      // PNG of the last frame (with no --frames, the third)
    int64_t failAtFrame = 0;     // make this engine frame throw (tests the error screen); 0: never
    std::string saveDir;         // the save folder; empty: dunmoor/ in the XDG data folder
    bool developerMode = false;  // the main menu's level buttons
    std::string ads;             // the simulated ad network's mode; empty: the ads content's default
    bool help = false;
};

inline constexpr const char* kNativeUsage =
    "usage: dunmoor [--frames N] [--screenshot FILE.png] [--fail-at-frame N] [--save-dir DIR] [--dev] [--ads MODE]\n"
    "  --frames N           quit after N frames\n"
    "  --screenshot FILE    write the last frame as a PNG (the 3rd frame when --frames is not given)\n"
    "  --fail-at-frame N    make engine frame N throw, to see the error screen (the exit code is then 1)\n"
    "  --save-dir DIR       keep the save in DIR (created when missing) instead of\n"
    "                       $XDG_DATA_HOME/dunmoor (~/.local/share/dunmoor)\n"
    "  --dev                developer mode: the main menu offers buttons to restart, step back or skip levels\n"
    "  --ads MODE           how the test ad network behaves: always (every ad fills), never (none does), slow\n"
    "                       (loads take 8 s), fail (every ad fails to show); without it, as the ads content says\n";

// Empty with the reason in error for an unknown option or a bad value.
std::optional<NativeOptions> ParseNativeOptions(std::span<char* const> args, std::string& error);

}  // namespace Kelvane::App
