// The desktop executable's command line: its own flags, and one flag per setting
// ("--assets-dir DIR" sets TINDRA_ASSETS_DIR).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/geometry.h"

// The balance lab's flags as given (with --simulate, or --merge); app/lab checks their values.
struct LabFlags {
    std::vector<std::string> sweeps;  // NAME=FROM:TO:STEP, one per --sweep
    std::string players;              // --players LIST
    std::string jobs;                 // --jobs N
    std::string shard;                // --shard K/N
    std::string out;                  // --out DIR
    std::string roundCap;             // --round-cap SECONDS
    std::vector<std::string> merge;   // --merge DIR...
    bool merging = false;
};
// --simulate ROUNDS counts the rounds of each setting and player.
inline constexpr uint64_t kMostSimulatedRounds = 1000000;

struct DesktopFlags {
    bool help = false;
    bool headless = false;     // no window: draw offscreen with the software renderer
    bool accelerated = false;  // SDL's accelerated renderer for the window
    engine::Size frameSize{562, 1000};
    uint64_t frames = 0;     // stop after this many frames; 0: run until closed
    std::string screenshot;  // PNG of the last frame
    bool autoplay = false;   // an autoplay finger plays the game
    uint64_t simulate = 0;   // rounds of the balance report; 0: play normally
    std::string reaction;    // the autoplay finger's reaction in seconds; empty: the setting's
    LabFlags lab;
    std::vector<std::pair<std::string, std::string>> settings;  // name, value
};

struct FlagsResult {
    DesktopFlags flags;
    std::string error;  // empty when the command line was understood
};

// `args` without the program name.
FlagsResult parseDesktopFlags(const std::vector<std::string>& args);
// Every flag and every setting, with defaults and the values in force.
std::string desktopHelp();
// The flag of a setting and back: TINDRA_ASSETS_DIR <-> --assets-dir.
std::string flagForSetting(const std::string& setting);
std::string settingForFlag(const std::string& flag);
