// XML benchmarks: parse (with freeing) and compact serialisation of three documents, ours
// against the peers, in one run; then a table of MB/s with the ratio to pugixml.
//   build/bench/bench/xml/bench_xml [--benchmark_repetitions=5 ...]
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench/xml/xml_inputs.h"
#include "bench/xml/xml_libraries.h"

namespace xml_bench {

namespace {

struct Input {
    const char* name;
    std::string text;
};

// Fresh copies of the input for parsers that write into their buffer, made in batches
// outside the timed region.
class FreshCopies {
public:
    explicit FreshCopies(const std::string& text) : text_(text) {
        size_t count = std::max<size_t>(1, (size_t(16) << 20) / (text.size() + 1));
        buffers_.assign(count, std::string());
        used_ = count;
    }
    char* next(benchmark::State& state) {
        if (used_ == buffers_.size()) {
            state.PauseTiming();
            for (std::string& b : buffers_)
                b = text_;
            used_ = 0;
            state.ResumeTiming();
        }
        return buffers_[used_++].data();
    }

private:
    const std::string& text_;
    std::vector<std::string> buffers_;
    size_t used_;
};

void parse(benchmark::State& state, const Library* lib, const Input* in) {
    FreshCopies copies(in->text);
    std::string shared = in->text;
    for (auto _ : state) {
        char* buf = lib->in_place ? copies.next(state) : shared.data();
        lib->parse_and_free(buf, in->text.size());
    }
    state.SetBytesProcessed(int64_t(state.iterations() * in->text.size()));
}

void serialise(benchmark::State& state, const Library* lib, const Input* in) {
    lib->serialise(state, in->text);
    state.SetBytesProcessed(int64_t(state.iterations() * in->text.size()));
}

// Keeps each benchmark's speed (the median when repeated) for the closing table.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!single && !median) continue;
            Result& r = results_[run.run_name.str()];
            r.bytes_per_second = run.counters.at("bytes_per_second");
            r.ns = run.GetAdjustedRealTime();
        }
    }
    void print_table() const {
        printf("\n%-28s %12s %12s %10s\n", "benchmark", "MB/s", "ns/op", "x pugixml");
        for (const auto& [name, r] : results_) {
            std::string peer = name.substr(0, name.rfind('/') + 1) + "pugixml";
            auto p = results_.find(peer);
            double ratio =
                p == results_.end() ? 0 : r.bytes_per_second / p->second.bytes_per_second;
            printf("%-28s %12.1f %12.0f %10.2f\n", name.c_str(), r.bytes_per_second / 1e6, r.ns,
                   ratio);
        }
    }

private:
    struct Result {
        double bytes_per_second = 0;
        double ns = 0;
    };
    std::map<std::string, Result> results_;
};

}  // namespace

}  // namespace xml_bench

int main(int argc, char** argv) {
    using namespace xml_bench;
    static const std::vector<Input> inputs = {
        {"catalogue", catalogue_document()},
        {"save", save_document()},
        {"texts", texts_document()},
    };
    for (const Input& in : inputs) {
        printf("input %-10s %zu bytes\n", in.name, in.text.size());
        for (const Library& lib : libraries()) {
            std::string name = std::string("parse/") + in.name + "/" + lib.name;
            benchmark::RegisterBenchmark(name.c_str(), parse, &lib, &in);
            if (!lib.serialise) continue;
            name = std::string("write/") + in.name + "/" + lib.name;
            benchmark::RegisterBenchmark(name.c_str(), serialise, &lib, &in);
        }
    }
    benchmark::Initialize(&argc, argv);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.print_table();
    benchmark::Shutdown();
    return 0;
}
