// The balance lab's two commands: a sweep played in worker processes, and the merge of the
// slices of one played on several machines. Both end by writing the same results folder.
#include "app/lab/balance_lab.h"

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "app/lab/lab_output.h"
#include "app/lab/lab_picture.h"
#include "app/lab/lab_results.h"
#include "app/lab/lab_summary.h"
#include "app/lab/worker_pool.h"
#include "engine/core/settings.h"
#include "scene/autoplay.h"

namespace {
constexpr int kMostJobs = 1024;
constexpr float kDefaultRoundCap = 600;

volatile sig_atomic_t stopRequested = 0;

int badInput(const std::string& problem) {
    std::fprintf(stderr, "tindra: %s\n", problem.c_str());
    return 2;
}

// Stops the run at Ctrl-C or a termination request, while the run is on.
class StopOnSignals {
public:
    StopOnSignals() {
        stopRequested = 0;
        struct sigaction action {};
        action.sa_handler = [](int) { stopRequested = 1; };
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &oldInterrupt_);
        sigaction(SIGTERM, &action, &oldTerminate_);
    }
    ~StopOnSignals() {
        sigaction(SIGINT, &oldInterrupt_, nullptr);
        sigaction(SIGTERM, &oldTerminate_, nullptr);
    }

private:
    struct sigaction oldInterrupt_ {
    }, oldTerminate_{};
};

std::string clock(double seconds) {
    char text[32];
    long whole = long(seconds + 0.5);
    if (whole < 60) {
        std::snprintf(text, sizeof text, "%ld s", whole);
    } else {
        std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
    }
    return text;
}

// The line under the cursor while a run goes on, on a terminal only; worker deaths as lines
// of their own, always.
class ProgressLine : public PoolObserver {
public:
    ProgressLine() : shown_(isatty(STDERR_FILENO)) {}

    void roundFinished(size_t finished, size_t total) override {
        auto now = std::chrono::steady_clock::now();
        if (!shown_ || (finished < total && now - drawn_ < std::chrono::milliseconds(250))) return;
        drawn_ = now;
        double seconds = std::chrono::duration<double>(now - started_).count();
        double rate = seconds > 0 ? double(finished) / seconds : 0;
        std::fprintf(stderr, "\r%zu of %zu rounds, %.0f rounds/s, %s left\033[K", finished, total,
                     rate, rate > 0 ? clock(double(total - finished) / rate).c_str() : "?");
    }
    void workerDied(const std::string& report) override {
        std::fprintf(stderr, "%stindra: %s\n", shown_ ? "\r\033[K" : "", report.c_str());
    }
    ~ProgressLine() override {
        if (shown_) std::fputs("\r\033[K", stderr);
    }

private:
    const bool shown_;
    const std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point drawn_;
};

bool parseWhole(const std::string& text, unsigned long long most, unsigned long long& value) {
    char end = 0;
    return !text.empty() && text[0] >= '0' && text[0] <= '9' &&
           std::sscanf(text.c_str(), "%llu%c", &value, &end) == 1 && value <= most;
}

// The fingers: named with --players, else one average finger with the reaction in force.
std::string choosePlayers(const LabFlags& lab, LabPlan& plan) {
    if (!lab.players.empty()) {
        if (engine::settings::isSet(kAutoplayReactionSetting))
            return "--reaction sets the one default finger's reaction; with --players each "
                   "finger has its own (vary it with --sweep reaction=FROM:TO:STEP)";
        return parsePlayers(lab.players, plan.players);
    }
    FingerProfile average = averageFinger();
    // Kept as the files write it, so that what is read back is what was played.
    float& reaction = average.hand.reaction;
    reaction = std::strtof(formatNumber(autoplayReactionFromSettings()).c_str(), nullptr);
    if (reaction > kMostReaction)
        return "--reaction wants seconds from 0 to " + formatNumber(kMostReaction) +
               " for the balance lab";
    plan.players = {average};
    return {};
}

std::string buildPlan(const DesktopFlags& flags, LabPlan& plan, int& jobs) {
    const LabFlags& lab = flags.lab;
    plan.rounds = flags.simulate;
    plan.frameSize = flags.frameSize;
    plan.roundCap = kDefaultRoundCap;
    if (!lab.roundCap.empty()) {
        char* end = nullptr;
        float cap = std::strtof(lab.roundCap.c_str(), &end);
        if (*end != '\0' || !(cap >= kLeastRoundCap && cap <= kMostRoundCap))
            return "--round-cap wants seconds from " + formatNumber(kLeastRoundCap) + " to " +
                   formatNumber(kMostRoundCap);
        plan.roundCap = std::strtof(formatNumber(cap).c_str(), nullptr);
    }
    for (const std::string& text : lab.sweeps) {
        plan.axes.emplace_back();
        if (std::string error = parseSweepAxis(text, plan.axes.back()); !error.empty())
            return error;
    }
    if (std::string error = choosePlayers(lab, plan); !error.empty()) return error;
    if (!lab.shard.empty())
        if (std::string error = parseShard(lab.shard, plan.shard); !error.empty()) return error;
    unsigned long long number = 0;
    jobs = availableCores();
    if (!lab.jobs.empty()) {
        if (!parseWhole(lab.jobs, kMostJobs, number) || number == 0)
            return "--jobs wants a number of worker processes from 1 to " +
                   std::to_string(kMostJobs);
        jobs = int(number);
    }
    if (engine::settings::isSet(engine::settings::kSeed)) {
        if (!parseWhole(engine::settings::get(engine::settings::kSeed), UINT32_MAX, number))
            return "--seed wants a whole number from 0 to " + std::to_string(UINT32_MAX);
        plan.seed = uint32_t(number);
    }
    return checkPlan(plan);
}

// What the results need before any work: gnuplot for the picture, and a place to go.
std::string prepareOutput(const LabFlags& lab, OutputFolder& out) {
    if (findGnuplot().empty())
        return "the picture needs gnuplot, which is not on PATH (Debian package gnuplot-nox)";
    return out.prepare(lab.out);
}

// Writes the folder and prints the report; the exit status.
int finish(const LabResults& results, const RunCost& cost, OutputFolder& out) {
    std::vector<GroupSummary> groups = summarise(results);
    std::string report = reportText(results, groups, cost);
    for (const auto& [name, text] :
         {std::pair<const char*, std::string>{"rounds.csv", csvText(results)},
          {"sweep.txt", manifestText(results.plan)},
          {"report.txt", report}}) {
        if (std::string error = writeFile(out.staging() + name, text); !error.empty()) {
            std::fprintf(stderr, "tindra: %s; nothing was kept\n", error.c_str());
            return 1;
        }
    }
    std::string pictureError = drawPicture(results, groups, out.staging());
    if (std::string error = out.commit(); !error.empty()) {
        std::fprintf(stderr, "tindra: %s\n", error.c_str());
        return 1;
    }
    std::fputs(report.c_str(), stdout);
    std::printf("results in %s: rounds.csv, survival.png, survival.svg, report.txt\n",
                out.path().c_str());
    size_t missing = 0;
    for (const RoundRecord& row : results.rows)
        missing += row.missing;
    if (!pictureError.empty())
        std::fprintf(stderr, "tindra: no picture: %s\n", pictureError.c_str());
    if (missing)
        std::fprintf(stderr, "tindra: %zu rounds are missing (their workers died twice)\n",
                     missing);
    return pictureError.empty() && missing == 0 ? 0 : 1;
}

int simulate(const DesktopFlags& flags) {
    LabPlan plan;
    int jobs = 1;
    if (std::string error = buildPlan(flags, plan, jobs); !error.empty()) return badInput(error);
    OutputFolder out;
    if (std::string error = prepareOutput(flags.lab, out); !error.empty()) return badInput(error);

    std::vector<uint64_t> tasks = plan.shardTasks();
    auto started = std::chrono::steady_clock::now();
    PoolOutcome outcome;
    {
        StopOnSignals stopper;
        ProgressLine progress;
        outcome = playInWorkers(plan, tasks, jobs, progress, &stopRequested);
    }
    if (outcome.interrupted) {
        std::fprintf(stderr, "tindra: interrupted; nothing was written\n");
        return 130;
    }
    if (!outcome.failure.empty()) {
        std::fprintf(stderr, "tindra: %s; nothing was written\n", outcome.failure.c_str());
        return 1;
    }
    RunCost cost;
    cost.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    for (const std::optional<RoundResult>& round : outcome.rounds)
        if (round) cost.frames += round->frames;
    LabResults results{plan, {}};
    for (uint64_t task : csvOrder(plan)) {
        size_t position = (task - (plan.shard.index - 1)) / plan.shard.count;  // in shardTasks
        results.rows.push_back(recordOf(task, outcome.rounds[position]));
    }
    return finish(results, cost, out);
}

// The slices' folders into the results of the whole sweep.
std::string mergeSlices(const std::vector<std::string>& folders, LabResults& merged) {
    std::vector<RoundRecord> byTask;
    std::map<uint64_t, std::string> seen;  // slice number: its folder
    for (const std::string& folder : folders) {
        LabResults slice;
        std::string base = folder + "/";
        if (std::string error = readManifest(base + "sweep.txt", slice.plan); !error.empty())
            return error;
        if (std::string error = readCsv(base + "rounds.csv", slice); !error.empty()) return error;
        if (seen.empty()) {
            merged.plan = slice.plan;
            byTask.resize(slice.plan.taskCount());
        } else if (!slice.plan.sameSweep(merged.plan)) {
            return "--merge: " + folder + " holds another sweep than " + seen.begin()->second +
                   " (compare their sweep.txt)";
        }
        if (auto [at, fresh] = seen.emplace(slice.plan.shard.index, folder); !fresh)
            return "--merge: " + folder + " and " + at->second + " are both slice " +
                   std::to_string(slice.plan.shard.index);
        for (const RoundRecord& row : slice.rows)
            byTask[row.task] = row;
    }
    for (uint64_t index = 1; index <= merged.plan.shard.count; ++index)
        if (!seen.count(index))
            return "--merge: slice " + std::to_string(index) + " of " +
                   std::to_string(merged.plan.shard.count) + " is missing";
    merged.plan.shard = {};
    for (uint64_t task : csvOrder(merged.plan))
        merged.rows.push_back(byTask[task]);
    return {};
}

int merge(const DesktopFlags& flags) {
    LabResults merged;
    if (std::string error = mergeSlices(flags.lab.merge, merged); !error.empty())
        return badInput(error);
    OutputFolder out;
    if (std::string error = prepareOutput(flags.lab, out); !error.empty()) return badInput(error);
    return finish(merged, {}, out);
}
}  // namespace

int runBalanceLab(const DesktopFlags& flags) {
    return flags.lab.merging ? merge(flags) : simulate(flags);
}
