// The XML benchmarks, cold one-shot view: each parse (or write) runs in a fresh process, as in
// a program that reads one document when it starts: no heap is warm, and every page the
// library touches is faulted in on the way. For each library the table shows the median of
// several processes (run in turns with the other libraries) and the minor page faults the
// operation itself took; the allocator keeps its default settings.
//   build/bench/bench/xml/bench_xml_cold [--runs N]
// Each process is this program again: bench_xml_cold --one parse|write LIBRARY FILE
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/results.h"
#include "bench/xml/xml_inputs.h"
#include "bench/xml/xml_libraries.h"

extern char** environ;

namespace xml_bench {

namespace {

constexpr int kDefaultRuns = 15;

long minor_faults() {
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

struct Sample {
    double ns = 0;
    double faults = 0;
};

// The child: one operation on the document in `path`, timed; prints "ns faults".
int run_one(const std::string& op, const Library& lib, const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (text.empty()) return 1;
    void* tree = op == "write" ? lib.writer->load(text) : nullptr;
    long faults = minor_faults();
    auto start = std::chrono::steady_clock::now();
    if (tree)
        lib.writer->write(tree);
    else
        lib.parse_and_free(text.data(), text.size());
    auto end = std::chrono::steady_clock::now();
    faults = minor_faults() - faults;
    printf("%.0f %ld\n", std::chrono::duration<double, std::nano>(end - start).count(), faults);
    return 0;
}

// Runs the child and reads its answer; false when it failed.
bool spawn_one(const std::string& op, const Library& lib, const std::string& path, Sample& out) {
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
    std::string self = std::filesystem::read_symlink("/proc/self/exe");
    std::vector<std::string> args = {self, "--one", op, lib.name, path};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_fds[1]);
    std::string answer;
    char buf[128];
    for (ssize_t n; (n = read(pipe_fds[0], buf, sizeof buf)) > 0;)
        answer.append(buf, size_t(n));
    close(pipe_fds[0]);
    int status = 0;
    if (rc != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return false;
    return sscanf(answer.c_str(), "%lf %lf", &out.ns, &out.faults) == 2;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

struct Measured {
    std::vector<double> ns, faults;
};

std::string key(const std::string& op, const Input& in, const Library& lib) {
    return op + "/" + in.name + "/" + lib.name;
}

std::map<std::string, Sample> measure(int runs, const std::filesystem::path& dir) {
    std::map<std::string, Measured> all;
    const auto& libs = libraries();
    for (const char* op : {"parse", "write"}) {
        for (const Input& in : documents()) {
            std::string path = (dir / (in.name + ".xml")).string();
            for (int run = 0; run < runs; run++) {
                for (size_t i = 0; i < libs.size(); i++) {
                    const Library& lib = libs[(i + size_t(run)) % libs.size()];  // in turns
                    if (*op == 'w' && !lib.writer) continue;
                    Sample s;
                    if (!spawn_one(op, lib, path, s)) {
                        fprintf(stderr, "bench_xml_cold: %s failed\n", key(op, in, lib).c_str());
                        continue;
                    }
                    Measured& m = all[key(op, in, lib)];
                    m.ns.push_back(s.ns);
                    m.faults.push_back(s.faults);
                }
            }
        }
    }
    std::map<std::string, Sample> medians;
    for (const auto& [name, m] : all)
        medians[name] = Sample{median(m.ns), median(m.faults)};
    return medians;
}

void report(const std::map<std::string, Sample>& medians, int runs) {
    auto find = [&](const std::string& k) -> const Sample* {
        auto it = medians.find(k);
        return it == medians.end() ? nullptr : &it->second;
    };
    printf(
        "cold one-shot: a fresh process per operation, median of %d, ratios to pugixml "
        "keeping blank text\n%-32s %-28s %12s %10s %10s\n",
        runs, "benchmark", "reads", "ns", "x pugixml", "faults");
    for (const char* op : {"parse", "write"}) {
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
    const auto& docs = documents();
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
    row("parse", docs[0], "XML cold (fresh process): parse + free, 10 MB catalogue");
    row("parse", docs[1], "XML cold (fresh process): parse + free, save file");
    row("write", docs[0], "XML cold (fresh process): write, 10 MB catalogue");
}

}  // namespace

}  // namespace xml_bench

int main(int argc, char** argv) {
    using namespace xml_bench;
    if (argc == 5 && strcmp(argv[1], "--one") == 0) {
        const Library* lib = find_library(argv[3]);
        std::string op = argv[2];
        if (!lib || (op != "parse" && op != "write") || (op == "write" && !lib->writer)) return 2;
        return run_one(op, *lib, argv[4]);
    }
    int runs = kDefaultRuns;
    if (argc == 3 && strcmp(argv[1], "--runs") == 0)
        runs = std::max(1, atoi(argv[2]));
    else if (argc != 1) {
        fprintf(stderr, "usage: bench_xml_cold [--runs N]\n");
        return 2;
    }
    auto dir =
        std::filesystem::temp_directory_path() / ("tindra_xml_cold_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    for (const Input& in : documents())
        std::ofstream(dir / (in.name + ".xml"), std::ios::binary) << in.text;
    auto medians = measure(runs, dir);
    std::filesystem::remove_all(dir);
    report(medians, runs);
    return 0;
}
