// tindra --simulate and --merge, run for real: bad input refused before anything is written,
// slices that merge into exactly the files of one run, the CSV and the picture, and the
// player's own save left alone.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "app/lab/lab_picture.h"
#include "tests/lab/lab_fixture.h"

namespace fs = std::filesystem;

namespace {

class BalanceLab : public LabFixture {
protected:
    // Every file under `folder` with its bytes.
    std::map<std::string, std::string> snapshot(const std::string& folder) {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            files[entry.path().string()] = entry.is_regular_file() ? readWhole(entry.path()) : "";
        return files;
    }

    std::vector<std::vector<std::string>> csvRows(const std::string& path) {
        std::vector<std::vector<std::string>> rows;
        std::ifstream file(path);
        for (std::string line; std::getline(file, line);) {
            rows.emplace_back();
            std::stringstream fields(line);
            for (std::string field; std::getline(fields, field, ',');)
                rows.back().push_back(field);
        }
        return rows;
    }

    // Share of the picture's pixels that are not its background.
    double inkedShare(const std::string& path, int& width, int& height) {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (!loaded) return 0;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        width = rgba->w;
        height = rgba->h;
        auto* pixels = static_cast<const uint32_t*>(rgba->pixels);
        long inked = 0;
        for (int y = 0; y < rgba->h; ++y)
            for (int x = 0; x < rgba->w; ++x)
                inked += pixels[y * rgba->pitch / 4 + x] != pixels[0];
        SDL_FreeSurface(rgba);
        return double(inked) / (double(width) * height);
    }
};

TEST_F(BalanceLab, RefusesBadInputInOneLineAndWritesNothing) {
    std::ofstream(temp + "file.txt") << "not a folder";
    fs::create_directories(temp + "full");
    std::ofstream(temp + "full/old.csv") << "earlier results";
    struct Case {
        std::vector<std::string> args;
        const char* says;
        std::string out = "out";
    };
    const Case cases[] = {
        {{"--sweep", "touchdelay=0.1:0.3:0.1"}, "(did you mean touchDelay?); choose from minSpeed"},
        {{"--sweep", "speed=1"}, "unknown tuning value \"speed\""},
        {{"--sweep", "touchDelay=0.1:0.3:0"}, "STEP must be above 0"},
        {{"--sweep", "touchDelay=0.3:0.1:0.1"}, "FROM must not be above TO"},
        {{"--sweep", "touchDelay=0.3:0.6:0.1"}, "0.6 is outside the range of touchDelay, 0 to 0.5"},
        {{"--sweep", "reaction=2"}, "outside the range of reaction, 0 to 1"},
        {{"--sweep", "reaction=0.1", "--sweep", "reaction=0.2"}, "--sweep names reaction twice"},
        {{"--sweep", "minSpeed=30:500:1"}, "at most 10000000 in one sweep"},
        {{"--players", "sloppy"}, "choose from careful, average, careless, or all"},
        {{"--players", "all", "--reaction", "0.2"}, "--reaction sets the one default finger's"},
        {{"--reaction", "3"}, "--reaction wants seconds from 0 to 1 for the balance lab"},
        {{"--jobs", "0"}, "--jobs wants a number of worker processes from 1 to 1024"},
        {{"--shard", "5/4"}, "--shard wants K/N with 1 <= K <= N"},
        {{"--round-cap", "0"}, "--round-cap wants seconds from 1 to 86400"},
        {{"--seed", "dice"}, "--seed wants a whole number"},
        {{}, "is not a folder", "file.txt/out"},
        {{}, "exists and is not an empty folder", "full"},
    };
    const auto before = snapshot(temp);
    for (const Case& c : cases) {
        std::vector<std::string> args{"--simulate", "100000", "--out", c.out};
        args.insert(args.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(c.says);
        Run run = tindra(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(snapshot(temp), before);
    }
    for (const char* rounds : {"0", "99999999999999999999999"}) {
        Run run = tindra({"--simulate", rounds, "--out", "out"});
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("rounds from 1 to 1000000"), std::string::npos) << run.err;
    }
    EXPECT_EQ(snapshot(temp), before);
}

TEST_F(BalanceLab, SlicesMergeIntoTheFilesOfOneRunAndOnlyTheirOwn) {
    // A finger that reacts a second late loses within seconds, each round at its own time.
    const std::vector<std::string> sweep{
        "--simulate",  "3",          "--sweep",   "touchDelay=0.1:0.3:0.1",
        "--sweep",     "reaction=1", "--players", "careful,careless",
        "--round-cap", "8"};
    auto play = [&](std::vector<std::string> extra) {
        std::vector<std::string> args = sweep;
        args.insert(args.end(), extra.begin(), extra.end());
        Run run = tindra(args);
        EXPECT_EQ(run.status, 0) << run.err;
    };
    play({"--jobs", "3", "--out", "whole"});
    for (const char* k : {"1", "2", "3"})
        play({"--jobs", "2", "--shard", std::string(k) + "/3", "--out", std::string("slice") + k});
    Run merged = tindra({"--merge", "slice3", "slice1", "slice2", "--out", "merged"});
    ASSERT_EQ(merged.status, 0) << merged.err;
    EXPECT_NE(merged.out.find("results in " + temp + "merged"), std::string::npos);
    for (const char* file : {"rounds.csv", "sweep.txt", "curves.dat", "medians.dat", "coins.dat",
                             "plot.gp", "survival.png", "survival.svg"})
        EXPECT_EQ(readWhole(temp + "merged/" + file), readWhole(temp + "whole/" + file)) << file;

    auto rows = csvRows(temp + "whole/rounds.csv");
    ASSERT_EQ(rows.size(), 1u + 3 * 2 * 3);
    EXPECT_EQ(rows[0],
              (std::vector<std::string>{"setting", "touchDelay", "reaction", "player", "round",
                                        "seed", "survival_s", "coins", "bonuses", "cause"}));
    std::set<std::string> causes{"slip", "outrun", "cap"}, survival;
    for (size_t i = 1; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i].size(), 10u);
        EXPECT_EQ(rows[i][0], "touchDelay=" + rows[i][1] + " reaction=1");
        double seconds = std::stod(rows[i][6]);
        EXPECT_TRUE(seconds > 0 && seconds < 8.1) << rows[i][6];
        EXPECT_TRUE(causes.count(rows[i][9])) << rows[i][9];
        survival.insert(rows[i][6]);
    }
    EXPECT_GT(survival.size(), 3u) << "rounds that differ from one another";
    int width = 0, height = 0;
    EXPECT_GT(inkedShare(temp + "whole/survival.png", width, height), 0.02);
    EXPECT_EQ(engine::Size(float(width), float(height)), pictureSize(2));
    EXPECT_NE(readWhole(temp + "whole/survival.svg").find("<svg"), std::string::npos);

    // Slices that do not make up one sweep are refused, and nothing is written.
    fs::copy(temp + "slice2", temp + "tampered");
    std::string csv = readWhole(temp + "tampered/rounds.csv");
    size_t seed = csv.find(",1,", csv.find('\n')) + 3;  // the first round's seed
    csv.replace(seed, csv.find(',', seed) - seed, "12345");
    std::ofstream(temp + "tampered/rounds.csv", std::ios::trunc) << csv;
    play({"--shard", "3/3", "--round-cap", "7", "--out", "other"});
    struct Refusal {
        std::vector<std::string> folders;
        std::string says;
    };
    const Refusal refusals[] = {
        {{"slice1", "slice2"}, "slice 3 of 3 is missing"},
        {{"slice1", "slice2", "slice1"}, "are both slice 1"},
        {{"slice1", "slice2", "other"}, "holds another sweep than"},
        {{"slice1", "tampered", "slice3"}, "tampered/rounds.csv line 2: expected the round"},
        {{"whole", "nowhere"}, "nowhere/sweep.txt: cannot be read"},
    };
    for (const Refusal& refusal : refusals) {
        std::vector<std::string> args{"--merge"};
        args.insert(args.end(), refusal.folders.begin(), refusal.folders.end());
        args.insert(args.end(), {"--out", "refused"});
        Run run = tindra(args);
        EXPECT_EQ(run.status, 2) << refusal.says;
        EXPECT_NE(run.err.find(refusal.says), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(temp + "refused"));
    }
}

TEST_F(BalanceLab, KeepsItsReportAndLeavesThePlayersSaveAlone) {
    fs::create_directories(temp + "player");
    std::ofstream(temp + "player/userdata.dat") << "the player's own scrambled save";
    const auto saved = snapshot(temp + "player");
    Run run = tindra({"--simulate", "3", "--round-cap", "3", "--writable-dir", "player"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(snapshot(temp + "player"), saved);
    for (const char* part : {"3 rounds, finger reaction 0.32 s, seed 1", "median", "|#",
                             "per minute", "losses:", "default, average finger"})
        EXPECT_NE(run.out.find(part), std::string::npos) << part << "\n" << run.out;
    // Without --out a new folder in the working directory, named at the end.
    size_t at = run.out.find("results in " + temp + "balance-");
    ASSERT_NE(at, std::string::npos) << run.out;
    std::string folder = run.out.substr(at + 11, run.out.find(':', at + 11) - at - 11);
    EXPECT_EQ(csvRows(folder + "/rounds.csv").size(), 4u);
    EXPECT_EQ(csvRows(folder + "/rounds.csv")[1][0], "default");
    EXPECT_TRUE(fs::is_empty(temp + "runtime/tindra-scratch-" + std::to_string(getuid())))
        << "the workers' scratch folders are gone";
}

}  // namespace
