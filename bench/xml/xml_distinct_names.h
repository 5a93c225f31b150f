// One parent with 25,000 to 400,000 children of distinct names, ours against pugixml (both in
// place, keeping blank text), warm. Measured in rounds: each round parses every size once with
// each library, one right after the other, so that the ratios taken within a round see the
// machine in the same state; the table shows the medians over the rounds. On a shared machine
// that holds far better than comparing medians of separate runs.
#pragma once

#include <cstddef>
#include <vector>

namespace xml_bench {

struct DistinctNamesRow {
    size_t children;
    double ours_ns, pugixml_ns;  // per child, medians
    double ratio;                // ours' time over pugixml's, median of the rounds' ratios
    double growth;               // ours' time per child over that at the smallest size, likewise
};

std::vector<DistinctNamesRow> measure_distinct_names(int rounds);
// The table, and its README row.
void print_distinct_names(const std::vector<DistinctNamesRow>& rows, int rounds);

}  // namespace xml_bench
