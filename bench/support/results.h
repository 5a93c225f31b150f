// What the benchmark programs share: a reporter that keeps each benchmark's result for the
// closing summary, the rows every program prints for the README's table of figures, and the
// small helpers those figures are made with.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

// Each benchmark's time per iteration and counters, as the console shows them; with
// --benchmark_repetitions, their medians.
class ResultsReporter : public benchmark::ConsoleReporter {
public:
    ResultsReporter();  // coloured on a terminal only

    struct Result {
        double ns = 0;  // real time per iteration
        std::map<std::string, double> counters;
        double counter(const std::string& name) const;  // 0 when absent
    };

    void ReportRuns(const std::vector<Run>& runs) override;
    // Null when the benchmark did not run (filtered out, or skipped with an error).
    const Result* find(const std::string& name) const;

private:
    std::map<std::string, Result> results_;
};

// A benchmark program's main: runs the registered benchmarks with the usual flags, then
// hands their results to `summary` (its tables and README rows). Returns the exit status.
int run(int argc, char** argv, void (*summary)(const ResultsReporter& results));

// One row of the README's table: "readme: | what | figure |", for bench/run_all to collect.
void readme_row(const std::string& what, const std::string& figure);
// printf-style text, for figures.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// 400000 as "400,000".
std::string thousands(size_t n);
// The middle one of the values (the upper of the two middle ones for an even count); 0 for none.
double median(std::vector<double> values);
// The minor page faults this process has taken so far.
long minor_faults();

}  // namespace bench
