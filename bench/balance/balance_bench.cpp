// Headless rounds of the balance lab at the frame size --simulate plays (562x1000), with the
// default tuning and the average finger:
// - BM_RoundsOnOneCore: rounds played one after another in this process (RoundPlayer), as
//   rounds per second and times faster than real time;
// - BM_RoundsInWorkers/N: the same rounds in N worker processes (their start-up included),
//   100 rounds per worker, with the efficiency: seconds of play per second against N times
//   the one-worker figure measured first in the same run. Other work on the machine shows in that
//   figure; cpu_efficiency compares rounds per second of the workers' own CPU time instead, which
//   shows what the workers cost each other (memory, caches) apart from cores taken by others.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>

#include "app/game/round_player.h"
#include "app/lab/worker_pool.h"
#include "bench/support/results.h"

namespace {
constexpr double kFrameSeconds = 1.0 / 60;
constexpr uint64_t kRoundsPerWorker = 100;

LabPlan planOfAverageFinger(uint64_t rounds) {
    LabPlan plan;
    plan.rounds = rounds;
    plan.players = {averageFinger()};
    return plan;
}

void BM_RoundsOnOneCore(benchmark::State& state) {
    LabPlan plan = planOfAverageFinger(uint64_t(state.range(0)));
    double wall = 0, played = 0;
    for (auto _ : state) {
        RoundPlayer player({plan.frameSize, plan.roundCap});
        auto started = std::chrono::steady_clock::now();
        for (uint64_t task = 0; task < plan.taskCount(); ++task)
            played += double(player.play(plan.roundSetup(plan.task(task)))->frames) * kFrameSeconds;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    }
    state.counters["rounds_per_s"] = double(plan.taskCount() * state.iterations()) / wall;
    state.counters["x_real_time"] = played / wall;
}
BENCHMARK(BM_RoundsOnOneCore)->Arg(200)->Iterations(1)->Unit(benchmark::kSecond);

double oneWorkerRate = 0, oneWorkerCpuRate = 0;

// CPU seconds of the reaped worker processes so far.
double workersCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

void BM_RoundsInWorkers(benchmark::State& state) {
    int jobs = int(state.range(0));
    LabPlan plan = planOfAverageFinger(kRoundsPerWorker * uint64_t(jobs));
    std::vector<uint64_t> tasks = plan.shardTasks();
    PoolObserver quiet;
    double wall = 0, played = 0, cpu = 0;
    for (auto _ : state) {
        auto started = std::chrono::steady_clock::now();
        double cpuBefore = workersCpuSeconds();
        PoolOutcome outcome = playInWorkers(plan, tasks, jobs, quiet);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        cpu += workersCpuSeconds() - cpuBefore;
        if (!outcome.failure.empty()) state.SkipWithError(outcome.failure.c_str());
        for (const auto& round : outcome.rounds)
            if (round) played += double(round->frames) * kFrameSeconds;
    }
    // Rounds differ in length, so the efficiencies compare seconds of play per second.
    double rate = played / wall, cpuRate = played / cpu;
    if (jobs == 1) {
        oneWorkerRate = rate;
        oneWorkerCpuRate = cpuRate;
    }
    state.counters["rounds_per_s"] = double(tasks.size() * state.iterations()) / wall;
    state.counters["x_real_time"] = rate;
    if (oneWorkerRate > 0) state.counters["efficiency"] = rate / (jobs * oneWorkerRate);
    if (oneWorkerCpuRate > 0) state.counters["cpu_efficiency"] = cpuRate / oneWorkerCpuRate;
}
BENCHMARK(BM_RoundsInWorkers)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(availableCores())
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

void printReadmeRows(const bench::ResultsReporter& results) {
    if (const auto* one = results.find("BM_RoundsOnOneCore/200/iterations:1"))
        bench::readme_row("Balance lab: rounds at 562×1000 on one core",
                          bench::format("%.0f× real time, %.1f rounds per second",
                                        one->counter("x_real_time"), one->counter("rounds_per_s")));
    int cores = availableCores();
    std::string all = "BM_RoundsInWorkers/" + std::to_string(cores) + "/iterations:1";
    if (const auto* workers = results.find(all))
        bench::readme_row(
            bench::format("Balance lab: rounds in %d worker processes", cores),
            bench::format("%.0f× real time, efficiency %.2f (CPU time: %.2f)",
                          workers->counter("x_real_time"), workers->counter("efficiency"),
                          workers->counter("cpu_efficiency")));
}
}  // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, printReadmeRows);
}
