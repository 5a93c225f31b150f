// The XML benchmarks, warm view: parse (with freeing) and compact writing of the documents,
// ours against the peers, over and over in one process, with a table of MB/s and the ratio to
// pugixml keeping blank text (the like-for-like pair: both parse in place and keep every
// character run); then ours against pugixml in paired rounds (xml_rounds.h), with the cost per
// child of a parent with many distinct child names.
//
// Warm means that memory freed by one iteration serves the next for every library alike:
// glibc's trim and mmap thresholds are raised, so no library's pages go back to the system
// between iterations (otherwise whoever frees its document in large pieces pays a page fault
// per page on every parse). The faults column shows it. bench_xml_cold is the other view: a
// fresh process per parse.
//   build/bench/bench/xml/bench_xml [--benchmark_repetitions=5 ...] [--rounds=31]
// (--rounds=0 leaves out the paired rounds.)
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/support/results.h"
#include "bench/xml/xml_inputs.h"
#include "bench/xml/xml_libraries.h"
#include "bench/xml/xml_rounds.h"

namespace xml_bench {

namespace {

constexpr int kMaxMmapThreshold = 32 << 20;  // glibc's upper limit on 64-bit systems

bool keep_freed_memory() {
    return mallopt(M_TRIM_THRESHOLD, INT_MAX) == 1 &&
           mallopt(M_MMAP_THRESHOLD, kMaxMmapThreshold) == 1;
}

// Fresh copies of the input for parsers that write into their buffer, made in batches
// outside the timed region; a batch stays small enough to be in the cache like the one
// buffer the other parsers read.
class FreshCopies {
public:
    explicit FreshCopies(const std::string& text) : text_(text) {
        buffers_.assign(std::max<size_t>(1, (size_t(256) << 10) / (text.size() + 1)), text);
    }
    char* next(benchmark::State& state) {
        if (used_ == buffers_.size()) {
            state.PauseTiming();
            long before = bench::minor_faults();
            for (std::string& b : buffers_)
                b = text_;
            refill_faults_ += bench::minor_faults() - before;
            used_ = 0;
            state.ResumeTiming();
        }
        return buffers_[used_++].data();
    }
    long refill_faults() const { return refill_faults_; }

private:
    const std::string& text_;
    std::vector<std::string> buffers_;
    size_t used_ = 0;
    long refill_faults_ = 0;
};

void count_faults(benchmark::State& state, long faults) {
    state.counters["faults"] =
        benchmark::Counter(double(faults), benchmark::Counter::kAvgIterations);
}

void parse(benchmark::State& state, const Library* lib, const Input* in) {
    FreshCopies copies(in->text);
    std::string shared = in->text;
    long faults = bench::minor_faults();
    for (auto _ : state) {
        char* buf = lib->in_place ? copies.next(state) : shared.data();
        lib->parse_and_free(buf, in->text.size());
    }
    count_faults(state, bench::minor_faults() - faults - copies.refill_faults());
    state.SetBytesProcessed(int64_t(state.iterations() * in->text.size()));
    state.SetLabel(lib->flags);
}

void write(benchmark::State& state, const Library* lib, const Input* in) {
    void* tree = lib->writer->load(in->text);
    long faults = bench::minor_faults();
    for (auto _ : state)
        lib->writer->write(tree);
    count_faults(state, bench::minor_faults() - faults);
    lib->writer->unload(tree);
    state.SetBytesProcessed(int64_t(state.iterations() * in->text.size()));
    state.SetLabel("compact, into memory");
}

std::string name(const char* op, const Input& in, const Library& lib) {
    return std::string(op) + "/" + in.name + "/" + lib.name;
}

void register_benchmarks() {
    for (const Input& in : documents()) {
        for (const Library& lib : libraries()) {
            benchmark::RegisterBenchmark(name("parse", in, lib).c_str(), parse, &lib, &in);
            if (lib.writer)
                benchmark::RegisterBenchmark(name("write", in, lib).c_str(), write, &lib, &in);
        }
    }
}

// Speed relative to the reference library on the same input: above 1 is faster.
double times_reference(const bench::ResultsReporter& results, const char* op, const Input& in,
                       const Library& lib) {
    const auto* mine = results.find(name(op, in, lib));
    const auto* ref = results.find(name(op, in, reference_library()));
    return mine && ref ? ref->ns / mine->ns : 0;
}

void print_documents_table(const bench::ResultsReporter& results) {
    printf("\nwarm, %s\n%-32s %-28s %10s %12s %10s %8s\n", "ratios to pugixml keeping blank text",
           "benchmark", "reads", "MB/s", "ns/op", "x pugixml", "faults");
    for (const char* op : {"parse", "write"}) {
        for (const Input& in : documents()) {
            for (const Library& lib : libraries()) {
                const auto* r = results.find(name(op, in, lib));
                if (!r) continue;
                printf("%-32s %-28s %10.1f %12.0f %10.2f %8.1f\n", name(op, in, lib).c_str(),
                       *op == 'p' ? lib.flags : "compact, into memory",
                       double(in.text.size()) / r->ns * 1e3, r->ns,
                       times_reference(results, op, in, lib), r->counter("faults"));
            }
        }
    }
}

int rounds = 31;

void summary(const bench::ResultsReporter& results) {
    print_documents_table(results);
    if (rounds > 0) measure_and_print_rounds(rounds);
}

// Takes --rounds=N (0: no paired rounds) out of the arguments.
void take_rounds(int& argc, char** argv) {
    const char* flag = "--rounds=";
    int kept = 0;
    for (int i = 0; i < argc; i++) {
        if (strncmp(argv[i], flag, strlen(flag)) == 0)
            rounds = std::max(0, atoi(argv[i] + strlen(flag)));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
}

}  // namespace

}  // namespace xml_bench

int main(int argc, char** argv) {
    using namespace xml_bench;
    if (!keep_freed_memory()) fprintf(stderr, "bench_xml: mallopt refused; memory is not warm\n");
    for (const Input& in : documents())
        printf("input %-10s %zu bytes\n", in.name.c_str(), in.text.size());
    take_rounds(argc, argv);
    register_benchmarks();
    return bench::run(argc, argv, summary);
}
