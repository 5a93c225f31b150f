#include "bench/xml/xml_distinct_names.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "bench/support/results.h"
#include "bench/xml/xml_inputs.h"
#include "bench/xml/xml_libraries.h"

namespace xml_bench {

namespace {

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// ns per child of one parse and free of a fresh copy.
double time_per_child(const Library& lib, const Input& in, std::string& copy) {
    copy = in.text;
    auto start = std::chrono::steady_clock::now();
    lib.parse_and_free(copy.data(), copy.size());
    auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(end - start).count() / double(in.children);
}

}  // namespace

std::vector<DistinctNamesRow> measure_distinct_names(int rounds) {
    const auto& docs = distinct_names_documents();
    const Library& ours = *find_library("ours");
    const Library& pugi = reference_library();
    std::vector<std::vector<double>> ours_ns(docs.size()), pugi_ns(docs.size()), ratio(docs.size()),
        growth(docs.size());
    std::string copy;
    time_per_child(ours, docs.front(), copy);  // warm-up: the allocator's pages
    for (int round = 0; round < rounds; round++) {
        double smallest = 0;
        for (size_t i = 0; i < docs.size(); i++) {
            double mine = time_per_child(ours, docs[i], copy);
            double theirs = time_per_child(pugi, docs[i], copy);
            if (i == 0) smallest = mine;
            ours_ns[i].push_back(mine);
            pugi_ns[i].push_back(theirs);
            ratio[i].push_back(mine / theirs);
            growth[i].push_back(mine / smallest);
        }
    }
    std::vector<DistinctNamesRow> rows;
    for (size_t i = 0; i < docs.size(); i++)
        rows.push_back({docs[i].children, median(ours_ns[i]), median(pugi_ns[i]), median(ratio[i]),
                        median(growth[i])});
    return rows;
}

void print_distinct_names(const std::vector<DistinctNamesRow>& rows, int rounds) {
    printf(
        "\nwarm, one parent with many distinct child names, medians of %d rounds\n"
        "%10s %14s %14s %16s %16s\n",
        rounds, "children", "ours ns/child", "pugixml ns", "ours/pugixml", "ours/smallest");
    for (const DistinctNamesRow& r : rows)
        printf("%10zu %14.1f %14.1f %16.2f %16.2f\n", r.children, r.ours_ns, r.pugixml_ns, r.ratio,
               r.growth);
    const DistinctNamesRow& largest = rows.back();
    bench::readme_row("XML warm: " + bench::thousands(largest.children) +
                          " children of distinct names under one parent",
                      bench::format("%.1f ns per child, %.2f× pugixml's time; %.2f× ours per "
                                    "child at %s",
                                    largest.ours_ns, largest.ratio, largest.growth,
                                    bench::thousands(rows.front().children).c_str()));
}

}  // namespace xml_bench
