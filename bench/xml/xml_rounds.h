// Ours against pugixml (both in place, keeping blank text), warm, measured in rounds: every
// round times each operation once with each of the two, one right after the other, so that
// the ratios taken within a round see the machine in one state; the tables show the medians
// over the rounds. On a shared machine that holds far better than comparing medians of
// separate runs, so the README's XML figures come from here.
#pragma once

namespace xml_bench {

// Parsing and writing the documents, and parsing one parent with 25,000 to 400,000 children of
// distinct names: the two tables and their README rows.
void measure_and_print_rounds(int rounds);

}  // namespace xml_bench
