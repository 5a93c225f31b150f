// The sweep's picture: data files and a gnuplot script, and gnuplot run on them.
//
// Every text in the script comes from the plan (tuning names, numbers, player names), never
// from a path, and gnuplot runs in the folder itself, without a shell.
#include "app/lab/lab_picture.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/lab/lab_output.h"

namespace {
constexpr int kWidth = 1600;
constexpr int kTitleHeight = 70, kRowHeight = 620;
constexpr double kCurvesShare = 0.64;  // of the width; the coins beside them take the rest
constexpr const char* kFont = "DejaVu Sans,12";

struct Rgb {
    double r, g, b;
};

// A ramp from deep blue through purple to orange: neighbouring settings look alike, the ends
// stand apart, and every colour reads on white.
std::string rampColour(size_t i, size_t count) {
    static constexpr Rgb kStops[] = {
        {13, 8, 135}, {106, 0, 168}, {177, 42, 144}, {225, 100, 98}, {252, 166, 54}};
    double at = count > 1 ? double(i) / double(count - 1) * 4 : 0;
    size_t low = std::min<size_t>(size_t(at), 3);
    double t = at - double(low);
    const Rgb& a = kStops[low];
    const Rgb& b = kStops[low + 1];
    char text[16];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", int(std::lround(a.r + (b.r - a.r) * t)),
                  int(std::lround(a.g + (b.g - a.g) * t)), int(std::lround(a.b + (b.b - a.b) * t)));
    return text;
}

std::string number(double value, const char* format = "%.6g") {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Where the x axis of the curves ends: past nearly every round, on a round number.
double curvesEnd(const std::vector<GroupSummary>& groups) {
    double end = 10;
    for (const GroupSummary& group : groups)
        end = std::max(end, group.quantile(0.97) * 1.05);
    double unit = end <= 100 ? 10 : end <= 500 ? 50 : 100;
    return std::ceil(end / unit) * unit;
}

// One block per group, separated by two blank lines (gnuplot's "index").
std::string curvesData(const LabResults& results, const std::vector<GroupSummary>& groups) {
    std::string text;
    for (const GroupSummary& group : groups) {
        text += "# " + results.plan.settingLabel(group.setting) + ", " +
                results.plan.players[group.player].name + ": seconds, share still alive\n";
        for (const auto& [seconds, share] : group.survivalCurve())
            text += number(seconds, "%.3f") + " " + number(share, "%.6f") + "\n";
        text += "\n\n";
    }
    return text;
}

std::string mediansData(const std::vector<GroupSummary>& groups) {
    std::string text;
    for (const GroupSummary& group : groups)
        text += "# median seconds, share\n" + number(group.median(), "%.3f") + " 0.5\n\n\n";
    return text;
}

// One block per player: the x of each setting, its coins per minute and its colour.
std::string coinsData(const LabResults& results, const std::vector<GroupSummary>& groups) {
    const LabPlan& plan = results.plan;
    std::string text;
    for (size_t player = 0; player < plan.players.size(); ++player) {
        text += "# " + plan.players[player].name + ": x, coins per minute, colour, setting\n";
        for (const GroupSummary& group : groups) {
            if (group.player != player) continue;
            double x = plan.axes.size() == 1 ? plan.settingValues(group.setting)[0]
                                             : double(group.setting);
            std::string colour = rampColour(size_t(group.setting), size_t(plan.settingCount()));
            text += number(x) + " " + number(group.coinsPerMinute(), "%.4f") + " 0x" +
                    colour.substr(1) + " \"" + plan.settingLabel(group.setting) + "\"\n";
        }
        text += "\n\n";
    }
    return text;
}

std::string playerTitle(const LabPlan& plan, const FingerProfile& player) {
    bool reactionSwept = false;
    for (const SweepAxis& axis : plan.axes)
        reactionSwept = reactionSwept || axis.row < 0;
    const PlayerHand& hand = player.hand;
    return player.name + " finger: " +
           (reactionSwept ? "reaction swept" : "reaction " + number(hand.reaction) + " s") +
           ", tremor " + number(hand.tremor) + " pt, slips x" + number(hand.slipRate) +
           ", top speed " + number(hand.topSpeed) + " pt/s";
}

std::string curvesPanel(const LabResults& results, const std::vector<GroupSummary>& groups,
                        size_t player, double end) {
    const LabPlan& plan = results.plan;
    std::string text = "set title \"" + playerTitle(plan, plan.players[player]) + "\"\n";
    text +=
        "set xlabel \"seconds survived (t)\"\nset ylabel \"share of rounds still alive at t\"\n";
    text += "set xrange [0:" + number(end) + "]\nset yrange [0:1.02]\nunset xtics\nset xtics\n";
    text += "set key top right opaque box\n";
    text += "set arrow 1 from 0,0.5 to " + number(end) + ",0.5 nohead dt 2 lc rgb \"#999999\"\n";
    text += "plot \\\n";
    for (size_t i = 0; i < groups.size(); ++i) {
        const GroupSummary& group = groups[i];
        if (group.player != player) continue;
        std::string colour = rampColour(size_t(group.setting), size_t(plan.settingCount()));
        std::string title =
            plan.settingLabel(group.setting) + " (median " + number(group.median(), "%.1f") + " s)";
        text += "  'curves.dat' index " + std::to_string(i) + " with steps lw 2 lc rgb \"" +
                colour + "\" title \"" + title + "\", \\\n";
        text += "  'medians.dat' index " + std::to_string(i) +
                " with points pt 7 ps 1.6 lc rgb \"" + colour + "\" notitle, \\\n";
    }
    text.resize(text.size() - 4);  // the last ", \"
    text += "\nunset arrow 1\n";
    return text;
}

std::string coinsPanel(const LabResults& results, size_t player, double top) {
    const LabPlan& plan = results.plan;
    std::string text = "set title \"coins per minute of play\"\n";
    text += "set ylabel \"coins per minute\"\nset yrange [0:" + number(top) + "]\n";
    text += "unset key\n";
    std::string points = "1:2:3";
    if (plan.axes.size() == 1) {
        double first = plan.axes[0].values.front(), last = plan.axes[0].values.back();
        double pad = last > first ? (last - first) * 0.06 : 1;
        text += "set xlabel \"" + plan.axes[0].name + "\"\nset xrange [" + number(first - pad) +
                ":" + number(last + pad) + "]\nunset xtics\nset xtics\n";
    } else {
        text += "set xlabel \"setting\"\nset xrange [-0.5:" +
                number(double(plan.settingCount()) - 0.5) +
                "]\nunset xtics\nset xtics rotate by 35 right font \",9\"\n";
        points += ":xtic(4)";
    }
    std::string block = std::to_string(player);
    text += "plot 'coins.dat' index " + block +
            " using 1:2 with lines lw 2 lc rgb \"#777777\", \\\n" + "  'coins.dat' index " + block +
            " using " + points + " with points pt 7 ps 1.8 lc rgb variable\n";
    return text;
}

std::string script(const LabResults& results, const std::vector<GroupSummary>& groups) {
    const LabPlan& plan = results.plan;
    engine::Size size = pictureSize(plan.players.size());
    double end = curvesEnd(groups);
    double most = 1;
    for (const GroupSummary& group : groups)
        most = std::max(most, group.coinsPerMinute());
    std::string title = "Survival and coins: " + std::to_string(plan.rounds) +
                        " rounds per setting and player, seed " + std::to_string(plan.seed);
    if (plan.shard.count > 1)
        title += ", slice " + std::to_string(plan.shard.index) + " of " +
                 std::to_string(plan.shard.count);

    std::string text =
        "# Drawn by tindra's balance lab; run \"gnuplot plot.gp\" here to draw again.\n";
    text += "set encoding utf8\nset termoption noenhanced\n";
    text += "do for [format in \"png svg\"] {\n";
    text += "if (format eq \"png\") {\n  set terminal pngcairo size " + number(size.width) + "," +
            number(size.height) + " font \"" + kFont + "\" background rgb \"white\"\n" +
            "} else {\n  set terminal svg size " + number(size.width) + "," + number(size.height) +
            " font \"" + kFont + "\" background rgb \"white\"\n}\n";
    text += "set termoption noenhanced\nset output \"survival.\".format\n";
    text += "set multiplot title \"" + title + "\" font \",15\"\n";
    text += "set grid lc rgb \"#dddddd\"\nset border lc rgb \"#444444\"\n";
    double rowShare = double(kRowHeight) / size.height;
    for (size_t player = 0; player < plan.players.size(); ++player) {
        double y = 1 - double(kTitleHeight) / size.height - rowShare * double(player + 1);
        text += "set origin 0," + number(y) + "\nset size " + number(kCurvesShare) + "," +
                number(rowShare) + "\n";
        text += curvesPanel(results, groups, player, end);
        text += "set origin " + number(kCurvesShare) + "," + number(y) + "\nset size " +
                number(1 - kCurvesShare) + "," + number(rowShare) + "\n";
        text += coinsPanel(results, player, most * 1.15);
    }
    text += "unset multiplot\nset output\n}\n";
    return text;
}

// Runs gnuplot on plot.gp inside `folder`; "" or what went wrong.
std::string runGnuplot(const std::string& folder) {
    int errors[2];
    if (pipe2(errors, O_CLOEXEC) != 0) return "cannot run gnuplot: no pipe";
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        int quiet = open("/dev/null", O_RDWR);
        if (chdir(folder.c_str()) != 0) _exit(126);
        dup2(quiet, 0);
        dup2(quiet, 1);
        dup2(errors[1], 2);
        execlp("gnuplot", "gnuplot", "plot.gp", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(errors[1]);
    std::string said;
    char buffer[512];
    for (ssize_t got;
         (got = read(errors[0], buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR);)
        if (got > 0 && said.size() < 4096) said.append(buffer, size_t(got));
    close(errors[0]);
    int status = 0;
    if (pid < 0) return "cannot run gnuplot: fork failed";
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
        return "gnuplot is not installed (Debian package gnuplot-nox)";
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
    std::string first = said.substr(0, said.find_first_of("\n", said.find_first_not_of("\n ")));
    return "gnuplot failed" + (first.empty() ? std::string() : ": " + first);
}
}  // namespace

engine::Size pictureSize(size_t players) {
    return {float(kWidth), float(kTitleHeight + kRowHeight * std::max<size_t>(players, 1))};
}

std::string findGnuplot() {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    for (size_t start = 0; start <= folders.size();) {
        size_t colon = std::min(folders.find(':', start), folders.size());
        std::string candidate = folders.substr(start, colon - start) + "/gnuplot";
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        start = colon + 1;
    }
    return {};
}

std::string drawPicture(const LabResults& results, const std::vector<GroupSummary>& groups,
                        const std::string& folder) {
    for (const auto& [name, text] :
         {std::pair<const char*, std::string>{"curves.dat", curvesData(results, groups)},
          {"medians.dat", mediansData(groups)},
          {"coins.dat", coinsData(results, groups)},
          {"plot.gp", script(results, groups)}})
        if (std::string error = writeFile(folder + name, text); !error.empty()) return error;
    if (std::string error = runGnuplot(folder); !error.empty()) return error;
    std::error_code missing;
    for (const char* picture : {"survival.png", "survival.svg"})
        if (std::filesystem::file_size(folder + picture, missing) == 0 || missing)
            return std::string("gnuplot wrote no ") + picture;
    return {};
}
