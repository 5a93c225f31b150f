// The desktop command line: its own flags, one flag per setting, the errors, and --help.
#include "app/desktop/desktop_flags.h"

#include <gtest/gtest.h>

#include "engine/core/settings.h"

namespace {

using Settings = std::vector<std::pair<std::string, std::string>>;

TEST(DesktopFlags, UnderstoodCommandLines) {
    struct Case {
        std::vector<std::string> args;
        bool headless;
        engine::Size frame;
        uint64_t frames;
        std::string screenshot;
        Settings settings;
    };
    const Case cases[] = {
        {{}, false, {562, 1000}, 0, "", {}},
        {{"--headless", "--frames", "5", "--screenshot", "start.png"},
         true,
         {562, 1000},
         5,
         "start.png",
         {}},
        {{"--size", "720x1280"}, false, {720, 1280}, 0, "", {}},
        {{"--size=1125x2048", "--frames=0"}, false, {1125, 2048}, 0, "", {}},
        {{"--assets-dir", "/opt/tindra/assets", "--language=ru"},
         false,
         {562, 1000},
         0,
         "",
         {{"TINDRA_ASSETS_DIR", "/opt/tindra/assets"}, {"TINDRA_LANGUAGE", "ru"}}},
        {{"--seed", ""}, false, {562, 1000}, 0, "", {{"TINDRA_SEED", ""}}},
    };
    for (const Case& c : cases) {
        FlagsResult result = parseDesktopFlags(c.args);
        SCOPED_TRACE(c.args.empty() ? "no flags" : c.args[0]);
        EXPECT_EQ(result.error, "");
        EXPECT_FALSE(result.flags.help);
        EXPECT_EQ(result.flags.headless, c.headless);
        EXPECT_EQ(result.flags.frameSize, c.frame);
        EXPECT_EQ(result.flags.frames, c.frames);
        EXPECT_EQ(result.flags.screenshot, c.screenshot);
        EXPECT_EQ(result.flags.settings, c.settings);
    }
    EXPECT_TRUE(parseDesktopFlags({"--help"}).flags.help);
    EXPECT_TRUE(parseDesktopFlags({"-h"}).flags.help);
}

TEST(DesktopFlags, AutoplayAndTheBalanceReport) {
    FlagsResult play = parseDesktopFlags({"--headless", "--autoplay", "--reaction", "0.3"});
    EXPECT_EQ(play.error, "");
    EXPECT_TRUE(play.flags.autoplay);
    EXPECT_EQ(play.flags.reaction, "0.3");
    FlagsResult report = parseDesktopFlags({"--simulate=200", "--reaction=0"});
    EXPECT_EQ(report.error, "");
    EXPECT_EQ(report.flags.simulate, 200u);
    EXPECT_FALSE(report.flags.autoplay);
    EXPECT_EQ(report.flags.reaction, "0");
}

TEST(DesktopFlags, TheBalanceLabsFlagsAreKeptAsGiven) {
    FlagsResult sweep = parseDesktopFlags({"--simulate", "50", "--sweep", "touchDelay=0.1:0.3:0.1",
                                           "--sweep=reaction=0.2", "--players", "all", "--jobs=3",
                                           "--shard", "2/4", "--out", "lab", "--round-cap", "30"});
    EXPECT_EQ(sweep.error, "");
    const LabFlags& lab = sweep.flags.lab;
    EXPECT_EQ(lab.sweeps, (std::vector<std::string>{"touchDelay=0.1:0.3:0.1", "reaction=0.2"}));
    EXPECT_EQ(lab.players + " " + lab.jobs + " " + lab.shard + " " + lab.out + " " + lab.roundCap,
              "all 3 2/4 lab 30");
    EXPECT_FALSE(lab.merging);

    FlagsResult merge = parseDesktopFlags({"--merge", "a", "b/", "--out", "all"});
    EXPECT_EQ(merge.error, "");
    EXPECT_TRUE(merge.flags.lab.merging);
    EXPECT_EQ(merge.flags.lab.merge, (std::vector<std::string>{"a", "b/"}));
    EXPECT_EQ(merge.flags.lab.out, "all");
}

TEST(DesktopFlags, CommandLinesThatAreRefused) {
    const std::vector<std::string> cases[] = {
        {"--size", "10x10"},  // smaller than any window
        {"--size", "562"},    // one side only
        {"--size", "562x1000x3"},
        {"--size"},  // no value
        {"--frames", "-3"},
        {"--frames", "12a"},
        {"--frames", "99999999999999999999999"},  // past 64 bits: would run for ever
        {"--screenshot"},
        {"--screenshot="},
        {"--no-such-setting", "1"},  // names no setting
        {"--assets-dir"},            // a setting without its value
        {"start.png"},               // a stray argument
        {"--simulate", "0"},         // no rounds to play
        {"--simulate"},
        {"--reaction", "-0.1"},
        {"--reaction", "nan"},
        {"--reaction", "slow"},
        {"--simulate", "1000001"},             // more rounds than a sweep may ask for
        {"--sweep", "touchDelay=0.3"},         // the lab's flags need --simulate
        {"--merge"},                           // no folders
        {"--merge", "a", "--simulate", "10"},  // a merge plays nothing
        {"--merge", "a", "--jobs", "2"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : ""));
        EXPECT_NE(parseDesktopFlags(args).error, "");
    }
}

TEST(DesktopFlags, EverySettingHasAFlag) {
    EXPECT_EQ(flagForSetting("TINDRA_WRITABLE_DIR"), "--writable-dir");
    EXPECT_EQ(settingForFlag("--writable-dir"), "TINDRA_WRITABLE_DIR");
    for (const engine::settings::Setting& setting : engine::settings::all())
        EXPECT_EQ(settingForFlag(flagForSetting(setting.name)), setting.name);
}

TEST(DesktopFlags, HelpListsEveryFlagAndEverySettingWithItsValue) {
    engine::settings::set("TINDRA_LANGUAGE", "de");
    std::string help = desktopHelp();
    engine::settings::clearOverrides();
    for (const char* flag : {"--help", "--size", "--headless", "--frames", "--screenshot",
                             "--autoplay", "--simulate", "--reaction", "--sweep", "--players",
                             "--jobs", "--shard", "--out", "--round-cap", "--merge"})
        EXPECT_NE(help.find(flag), std::string::npos) << flag;
    for (const engine::settings::Setting& setting : engine::settings::all()) {
        EXPECT_NE(help.find(setting.name), std::string::npos) << setting.name;
        EXPECT_NE(help.find(flagForSetting(setting.name)), std::string::npos) << setting.name;
    }
    EXPECT_NE(help.find("now \"de\""), std::string::npos);
}

}  // namespace
