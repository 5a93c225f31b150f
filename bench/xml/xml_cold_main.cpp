// The XML benchmarks, cold one-shot view: each parse (or write) runs in a fresh process, as in
// a program that reads one document when it starts: no heap is warm, and every page the
// library touches is faulted in on the way. For each library the table shows the median of
// several processes (run in turns with the other libraries) and the minor page faults the
// operation itself took; the allocator keeps its default settings.
//
// Then the steady figure on a shared machine: the instructions one parse or write takes, ours
// and pugixml's, counted by callgrind in a process that has done the same once before (so
// that neither count holds the dynamic linker's first calls or the heap's set-up).
//   build/bench/bench/xml/bench_xml_cold [--runs N]
// Each process is this program again: bench_xml_cold --one|--one-warm parse|write LIBRARY FILE
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench/support/results.h"
#include "bench/support/scratch_folder.h"
#include "bench/xml/xml_inputs.h"
#include "bench/xml/xml_libraries.h"
#include "bench/xml/xml_one_shot.h"

namespace xml_bench {

namespace {

constexpr int kDefaultRuns = 15;
constexpr const char* kOps[] = {"parse", "write"};

struct Sample {
    double ns = 0;
    double faults = 0;
};

std::string key(const std::string& op, const Input& in, const Library& lib) {
    return op + "/" + in.name + "/" + lib.name;
}

std::string path_of(const std::filesystem::path& dir, const Input& in) {
    return (dir / (in.name + ".xml")).string();
}

std::map<std::string, Sample> measure(int runs, const std::filesystem::path& dir) {
    std::map<std::string, std::vector<Sample>> all;
    const auto& libs = libraries();
    for (const char* op : kOps) {
        for (const Input& in : documents()) {
            for (int run = 0; run < runs; run++) {
                for (size_t i = 0; i < libs.size(); i++) {
                    const Library& lib = libs[(i + size_t(run)) % libs.size()];  // in turns
                    if (*op == 'w' && !lib.writer) continue;
                    std::string printed;
                    Sample s;
                    if (!run_child(one_shot_command(op, lib, path_of(dir, in)), printed) ||
                        sscanf(printed.c_str(), "%lf %lf", &s.ns, &s.faults) != 2) {
                        fprintf(stderr, "bench_xml_cold: %s failed\n", key(op, in, lib).c_str());
                        continue;
                    }
                    all[key(op, in, lib)].push_back(s);
                }
            }
        }
    }
    std::map<std::string, Sample> medians;
    for (const auto& [name, samples] : all) {
        std::vector<double> ns, faults;
        for (const Sample& s : samples) {
            ns.push_back(s.ns);
            faults.push_back(s.faults);
        }
        medians[name] = Sample{bench::median(ns), bench::median(faults)};
    }
    return medians;
}

// Instructions of the operation alone, done a second time, counted by callgrind; 0 when
// valgrind is missing or failed.
double instructions(const std::string& op, const Library& lib, const std::string& path,
                    const std::filesystem::path& dir) {
    std::string log = (dir / "callgrind.log").string();
    std::vector<std::string> command = {"valgrind", "--tool=callgrind",
                                        "--callgrind-out-file=/dev/null", "--log-file=" + log,
                                        "--toggle-collect=*measured_operation*"};
    for (std::string& word : one_shot_command(op, lib, path, true))
        command.push_back(word);
    std::string printed;
    if (!run_child(command, printed)) return 0;
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) {
        size_t at = line.find("Collected : ");
        if (at != std::string::npos) return atof(line.c_str() + at + strlen("Collected : "));
    }
    return 0;
}

void report_times(const std::map<std::string, Sample>& medians, int runs) {
    auto find = [&](const std::string& k) -> const Sample* {
        auto it = medians.find(k);
        return it == medians.end() ? nullptr : &it->second;
    };
    printf(
        "cold one-shot: a fresh process per operation, median of %d, ratios to pugixml "
        "keeping blank text\n%-32s %-28s %12s %10s %10s\n",
        runs, "benchmark", "reads", "ns", "x pugixml", "faults");
    for (const char* op : kOps) {
        for (const Input& in : documents()) {
            const Sample* ref = find(key(op, in, reference_library()));
            for (const Library& lib : libraries()) {
                const Sample* s = find(key(op, in, lib));
                if (!s) continue;
                printf("%-32s %-28s %12.0f %10.2f %10.0f\n", key(op, in, lib).c_str(),
                       *op == 'p' ? lib.flags : "compact, into memory", s->ns,
                       ref ? ref->ns / s->ns : 0, s->faults);
            }
        }
    }
    auto row = [&](const char* op, const Input& in, const char* what) {
        const Sample* ours = find(key(op, in, *find_library("ours")));
        const Sample* ref = find(key(op, in, reference_library()));
        if (!ours || !ref) return;
        std::string time = ours->ns >= 1e6 ? bench::format("%.1f ms", ours->ns / 1e6)
                                           : bench::format("%.1f µs", ours->ns / 1e3);
        bench::readme_row(what,
                          time + bench::format(", %.2f× pugixml; %.0f page faults "
                                               "against pugixml's %.0f",
                                               ref->ns / ours->ns, ours->faults, ref->faults));
    };
    const auto& docs = documents();
    row("parse", docs[0], "XML cold (fresh process): parse + free, 10 MB catalogue");
    row("write", docs[0], "XML cold (fresh process): write, 10 MB catalogue");
}

void report_instructions(const std::filesystem::path& dir) {
    const Library& ours = *find_library("ours");
    const Library& ref = reference_library();
    printf("\ninstructions of one operation, done a second time (callgrind)\n%-32s %14s %14s\n",
           "benchmark", "ours", "pugixml");
    for (const char* op : kOps) {
        for (const Input& in : documents()) {
            double mine = instructions(op, ours, path_of(dir, in), dir);
            double theirs = instructions(op, ref, path_of(dir, in), dir);
            if (mine == 0 || theirs == 0) {
                printf("(no counts: valgrind is missing or failed)\n");
                return;
            }
            printf("%-32s %14.0f %14.0f\n", (std::string(op) + "/" + in.name).c_str(), mine,
                   theirs);
            if (in.name != "save") continue;
            bench::readme_row(
                bench::format("XML instructions (callgrind): %s, save file",
                              *op == 'p' ? "parse + free" : "write"),
                bench::format("%s, pugixml %s", bench::thousands(size_t(mine)).c_str(),
                              bench::thousands(size_t(theirs)).c_str()));
        }
    }
}

}  // namespace

}  // namespace xml_bench

int main(int argc, char** argv) {
    using namespace xml_bench;
    bool warm = argc == 5 && strcmp(argv[1], "--one-warm") == 0;
    if (warm || (argc == 5 && strcmp(argv[1], "--one") == 0)) {
        const Library* lib = find_library(argv[3]);
        std::string op = argv[2];
        if (!lib || (op != "parse" && op != "write") || (op == "write" && !lib->writer)) return 2;
        return run_one(op, *lib, argv[4], warm);
    }
    int runs = kDefaultRuns;
    if (argc == 3 && strcmp(argv[1], "--runs") == 0) {
        runs = std::max(1, atoi(argv[2]));
    } else if (argc != 1) {
        fprintf(stderr, "usage: bench_xml_cold [--runs N]\n");
        return 2;
    }
    bench::ScratchFolder scratch("xml_cold");
    std::filesystem::path dir = scratch.path();
    for (const Input& in : documents())
        std::ofstream(path_of(dir, in), std::ios::binary) << in.text;
    report_times(measure(runs, dir), runs);
    report_instructions(dir);
    return 0;
}
