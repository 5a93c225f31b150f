// Parsing of the desktop flags and the --help text.
#include "app/desktop/desktop_flags.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "engine/core/settings.h"

namespace {
constexpr const char* kSettingPrefix = "TINDRA_";

struct FlagHelp {
    const char* flag;
    const char* help;
};
constexpr FlagHelp kFlags[] = {
    {"--help", "this text"},
    {"--size WxH", "the window's frame size in pixels (default 562x1000, a phone's shape)"},
    {"--headless", "no window: draw offscreen with the software renderer (SDL's dummy driver)"},
    {"--frames N", "stop after N frames (default: run until the window closes; 60 headless)"},
    {"--screenshot FILE", "write the last frame as a PNG file"},
    {"--accelerated", "draw the window with SDL's accelerated renderer"},
    {"--autoplay", "a stand-in player holds the egg, follows it and taps to play again"},
    {"--simulate ROUNDS",
     "play ROUNDS rounds headless with the autoplay finger, print the balance"},
    {"--reaction SECONDS",
     "how late the autoplay finger answers the egg's moves (TINDRA_AUTOPLAY_REACTION)"},
};

// The balance lab: with --simulate, or --merge on its own.
constexpr FlagHelp kLabFlags[] = {
    {"--sweep NAME=FROM:TO:STEP",
     "vary a tuning value of the developer panel (or reaction); several make a grid"},
    {"--players LIST", "fingers that play: careful, average, careless, or all (default average)"},
    {"--jobs N", "worker processes (default: the machine's cores)"},
    {"--shard K/N", "play only slice K of N of the sweep, for tindra --merge"},
    {"--out DIR", "folder of the results (default: a new balance-DATE-TIME here)"},
    {"--round-cap SECONDS", "end rounds that last this long (default 600)"},
    {"--merge DIR...", "combine the slices' results into one CSV and picture"},
};

// The lab's flags; false when `flag` is none of them.
bool parseLabFlag(const std::string& flag, const std::vector<std::string>& args, size_t& i,
                  const std::function<bool()>& takeValue, std::string& value, LabFlags& lab,
                  std::string& error) {
    std::string* single = flag == "--players"     ? &lab.players
                          : flag == "--jobs"      ? &lab.jobs
                          : flag == "--shard"     ? &lab.shard
                          : flag == "--out"       ? &lab.out
                          : flag == "--round-cap" ? &lab.roundCap
                                                  : nullptr;
    if (single) {
        if (!takeValue() || value.empty()) error = flag + " wants a value (see tindra --help)";
        *single = value;
    } else if (flag == "--sweep") {
        if (!takeValue() || value.empty()) error = "--sweep wants NAME=FROM:TO:STEP";
        lab.sweeps.push_back(value);
    } else if (flag == "--merge") {
        lab.merging = true;
        if (!value.empty()) lab.merge.push_back(value);  // --merge=DIR
        while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0)
            lab.merge.push_back(args[++i]);
        if (lab.merge.empty()) error = "--merge wants the folders of the slices' results";
    } else {
        return false;
    }
    return true;
}

// The lab's flags belong with --simulate, except --merge, which takes only --out.
std::string checkLabFlags(const DesktopFlags& flags) {
    const LabFlags& lab = flags.lab;
    bool sweepFlags = !lab.sweeps.empty() || !lab.players.empty() || !lab.jobs.empty() ||
                      !lab.shard.empty() || !lab.roundCap.empty();
    if (lab.merging && (flags.simulate > 0 || sweepFlags))
        return "--merge combines finished results: give it only the folders and --out";
    if (!lab.merging && flags.simulate == 0 && (sweepFlags || !lab.out.empty()))
        return "--sweep, --players, --jobs, --shard, --round-cap and --out go with --simulate "
               "ROUNDS";
    return {};
}

bool parseSize(const std::string& text, engine::Size& size) {
    int width = 0, height = 0;
    char end = 0;
    if (std::sscanf(text.c_str(), "%dx%d%c", &width, &height, &end) != 2) return false;
    if (width < 16 || height < 16 || width > 8192 || height > 8192) return false;
    size = engine::Size(float(width), float(height));
    return true;
}

bool isKnownSetting(const std::string& name) {
    for (const engine::settings::Setting& setting : engine::settings::all())
        if (setting.name == name) return true;
    return false;
}

// A count that does not fit is refused: strtoull would quietly make it the largest one.
bool parseCount(const std::string& text, uint64_t& count) {
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) return false;
    char* end = nullptr;
    errno = 0;
    count = std::strtoull(text.c_str(), &end, 10);
    return *end == '\0' && errno != ERANGE;
}
bool parseSeconds(const std::string& text) {
    char* end = nullptr;
    double seconds = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0' && seconds >= 0 && seconds < 10;
}
}  // namespace

std::string flagForSetting(const std::string& setting) {
    std::string flag = "--";
    for (char c : setting.substr(setting.rfind(kSettingPrefix, 0) == 0 ? 7 : 0))
        flag += c == '_' ? '-' : char(std::tolower(static_cast<unsigned char>(c)));
    return flag;
}

std::string settingForFlag(const std::string& flag) {
    std::string setting = kSettingPrefix;
    for (char c : flag.substr(2))
        setting += c == '-' ? '_' : char(std::toupper(static_cast<unsigned char>(c)));
    return setting;
}

FlagsResult parseDesktopFlags(const std::vector<std::string>& args) {
    FlagsResult result;
    DesktopFlags& flags = result.flags;
    for (size_t i = 0; i < args.size() && result.error.empty(); ++i) {
        std::string flag = args[i], value;
        bool inlineValue = false;
        if (size_t equals = flag.find('='); flag.rfind("--", 0) == 0 && equals != flag.npos) {
            value = flag.substr(equals + 1);
            flag.resize(equals);
            inlineValue = true;
        }
        auto takeValue = [&]() -> bool {
            if (inlineValue) return true;
            if (i + 1 >= args.size()) return false;
            value = args[++i];
            return true;
        };
        if (flag == "--help" || flag == "-h") {
            flags.help = true;
        } else if (flag == "--headless") {
            flags.headless = true;
        } else if (flag == "--accelerated") {
            flags.accelerated = true;
        } else if (flag == "--size") {
            if (!takeValue() || !parseSize(value, flags.frameSize))
                result.error = "--size wants WIDTHxHEIGHT, e.g. 562x1000";
        } else if (flag == "--frames") {
            if (!takeValue() || !parseCount(value, flags.frames))
                result.error = "--frames wants a number of frames";
        } else if (flag == "--autoplay") {
            flags.autoplay = true;
        } else if (flag == "--simulate") {
            if (!takeValue() || !parseCount(value, flags.simulate) || flags.simulate == 0 ||
                flags.simulate > kMostSimulatedRounds)
                result.error = "--simulate wants a number of rounds from 1 to " +
                               std::to_string(kMostSimulatedRounds) +
                               " (for each setting and player)";
        } else if (flag == "--reaction") {
            if (!takeValue() || !parseSeconds(value))
                result.error = "--reaction wants seconds, e.g. 0.2";
            flags.reaction = value;
        } else if (flag == "--screenshot") {
            if (!takeValue() || value.empty()) result.error = "--screenshot wants a file name";
            flags.screenshot = value;
        } else if (parseLabFlag(flag, args, i, takeValue, value, flags.lab, result.error)) {
        } else if (flag.rfind("--", 0) == 0 && isKnownSetting(settingForFlag(flag))) {
            if (!takeValue()) result.error = flag + " wants a value";
            flags.settings.emplace_back(settingForFlag(flag), value);
        } else {
            result.error = "unknown argument \"" + flag + "\"";
        }
    }
    if (result.error.empty()) result.error = checkLabFlags(flags);
    return result;
}

std::string desktopHelp() {
    std::string text =
        "tindra: hold your finger on the wandering egg.\n"
        "The mouse is the finger; while the left button holds, the right button taps with a\n"
        "second finger. Escape is the back key.\n\nFlags:\n";
    char line[512];
    for (const FlagHelp& flag : kFlags) {
        std::snprintf(line, sizeof line, "  %-20s %s\n", flag.flag, flag.help);
        text += line;
    }
    text += "\nBalance lab (with --simulate; --merge on its own):\n";
    for (const FlagHelp& flag : kLabFlags) {
        std::snprintf(line, sizeof line, "  %-26s %s\n", flag.flag, flag.help);
        text += line;
    }
    text += "\nSettings (environment variable, or the flag beside it):\n";
    for (const engine::settings::Setting& setting : engine::settings::all()) {
        std::string flag = flagForSetting(setting.name) + " VALUE";
        std::snprintf(line, sizeof line, "  %-20s %-24s %s\n      default \"%s\", now \"%s\"\n",
                      setting.name.c_str(), flag.c_str(), setting.help.c_str(),
                      setting.defaultValue.c_str(), engine::settings::get(setting.name).c_str());
        text += line;
    }
    return text;
}
