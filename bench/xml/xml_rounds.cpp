#include "bench/xml/xml_rounds.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/results.h"
#include "bench/xml/xml_inputs.h"
#include "bench/xml/xml_libraries.h"

namespace xml_bench {

namespace {

constexpr size_t kBatchBytes = size_t(256) << 10;  // small documents are timed in batches

// One operation of one library on one input, timed over a batch (fresh copies for parsing in
// place are made before the clock starts).
class Timed {
public:
    Timed(const Library& lib, bool write, const Input& in)
        : lib_(lib),
          in_(in),
          batch_(std::max<size_t>(1, kBatchBytes / in.text.size())),
          tree_(write ? lib.writer->load(in.text) : nullptr) {}
    ~Timed() {
        if (tree_) lib_.writer->unload(tree_);
    }
    Timed(const Timed&) = delete;
    Timed& operator=(const Timed&) = delete;

    // ns per operation, this time.
    double once() {
        if (!tree_) copies_.assign(batch_, in_.text);
        auto start = std::chrono::steady_clock::now();
        for (size_t i = 0; i < batch_; i++) {
            if (tree_)
                lib_.writer->write(tree_);
            else
                lib_.parse_and_free(copies_[i].data(), copies_[i].size());
        }
        auto end = std::chrono::steady_clock::now();
        return std::chrono::duration<double, std::nano>(end - start).count() / double(batch_);
    }

private:
    const Library& lib_;
    const Input& in_;
    size_t batch_;
    void* tree_;
    std::vector<std::string> copies_;
};

// Per round, ours' and pugixml's ns per operation for each input.
struct Pair {
    const Input* in;
    std::vector<double> ours, pugixml;
};

std::vector<Pair> time_pairs(bool write, const std::vector<Input>& inputs, int rounds) {
    const Library& ours = *find_library("ours");
    const Library& ref = reference_library();
    std::vector<Pair> pairs;
    std::vector<std::unique_ptr<Timed>> timers;
    for (const Input& in : inputs) {
        pairs.push_back({&in, {}, {}});
        timers.push_back(std::make_unique<Timed>(ours, write, in));
        timers.push_back(std::make_unique<Timed>(ref, write, in));
    }
    for (auto& t : timers)
        t->once();  // warm-up: the allocator's pages
    for (int round = 0; round < rounds; round++) {
        for (size_t i = 0; i < pairs.size(); i++) {
            pairs[i].ours.push_back(timers[2 * i]->once());
            pairs[i].pugixml.push_back(timers[2 * i + 1]->once());
        }
    }
    return pairs;
}

// Median over the rounds of f(round).
template <class F>
double median_of_rounds(size_t rounds, F f) {
    std::vector<double> values;
    for (size_t r = 0; r < rounds; r++)
        values.push_back(f(r));
    return bench::median(values);
}

void print_documents(int rounds) {
    printf(
        "\nwarm, ours against pugixml in %d rounds: medians, speed ratio (above 1: ours "
        "faster) taken within each round\n%-20s %10s %12s %12s %10s\n",
        rounds, "benchmark", "ours MB/s", "ours ns", "pugixml ns", "x pugixml");
    const auto& docs = documents();
    const char* what[2][3] = {
        {"XML warm: parse + free, 10 MB catalogue", "XML warm: parse + free, save file",
         "XML warm: parse + free, 95 KB texts document"},
        {"XML warm: write, 10 MB catalogue", "XML warm: write, save file",
         "XML warm: write, 95 KB texts document"}};
    for (bool write : {false, true}) {
        std::vector<Pair> pairs = time_pairs(write, docs, rounds);
        for (size_t i = 0; i < pairs.size(); i++) {
            const Pair& p = pairs[i];
            double ours = bench::median(p.ours), theirs = bench::median(p.pugixml);
            double speed =
                median_of_rounds(p.ours.size(), [&](size_t r) { return p.pugixml[r] / p.ours[r]; });
            double mbps = double(p.in->text.size()) / ours * 1e3;
            std::string name = std::string(write ? "write/" : "parse/") + p.in->name;
            printf("%-20s %10.1f %12.0f %12.0f %10.2f\n", name.c_str(), mbps, ours, theirs, speed);
            std::string figure = p.in->text.size() > 4096 ? bench::format("%.0f MB/s", mbps)
                                                          : bench::format("%.0f ns", ours);
            bench::readme_row(what[write][i], figure + bench::format(", %.2f× pugixml", speed));
        }
    }
}

void print_distinct_names(int rounds) {
    std::vector<Pair> pairs = time_pairs(false, distinct_names_documents(), rounds);
    printf(
        "\nwarm, one parent with many distinct child names, in %d rounds: medians, ratios "
        "taken within each round\n%10s %14s %14s %16s %16s\n",
        rounds, "children", "ours ns/child", "pugixml ns", "ours/pugixml", "ours/smallest");
    const Pair& smallest = pairs.front();
    double growth = 0, ratio = 0, per_child = 0;
    for (const Pair& p : pairs) {
        double children = double(p.in->children);
        per_child = bench::median(p.ours) / children;
        ratio = median_of_rounds(p.ours.size(), [&](size_t r) { return p.ours[r] / p.pugixml[r]; });
        growth = median_of_rounds(p.ours.size(), [&](size_t r) {
            return p.ours[r] / children / (smallest.ours[r] / double(smallest.in->children));
        });
        printf("%10zu %14.1f %14.1f %16.2f %16.2f\n", p.in->children, per_child,
               bench::median(p.pugixml) / children, ratio, growth);
    }
    bench::readme_row(
        "XML warm: " + bench::thousands(pairs.back().in->children) +
            " children of distinct names under one parent",
        bench::format("%.1f ns per child, %.2f× pugixml's time; %.2f× ours per "
                      "child at %s",
                      per_child, ratio, growth, bench::thousands(smallest.in->children).c_str()));
}

}  // namespace

void measure_and_print_rounds(int rounds) {
    print_documents(rounds);
    print_distinct_names(rounds);
}

}  // namespace xml_bench
