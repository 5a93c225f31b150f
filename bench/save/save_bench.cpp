// Saving, timed:
//   save/real_file: UserData::serialize of the save file as a player's looks after some
//     play, in a folder on this machine's disk (/tmp unless TMPDIR says otherwise). It
//     writes a temporary, flushes it, renames it and flushes the folder: two fsyncs. Goal:
//     at most 2 ms.
//   write/attributes, write/children: the writer on a root holding 100,000 attributes, and
//     on one holding 100,000 child elements. Goal: attributes within 2x of children.
//   build/bench/bench/save/bench_save
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "bench/support/results.h"
#include "bench/support/scratch_folder.h"
#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "storage/save_keys.h"
#include "storage/user_data.h"
#include "storage/xtree.h"

namespace {

constexpr int kMany = 100000;

void saveRealFile(benchmark::State& state) {
    bench::ScratchFolder scratch("save");
    const std::string& folder = scratch.path();
    engine::FileUtils::getInstance()->setWritablePath(folder);
    UserData::resetInstance();
    UserData* data = UserData::getInstance();
    data->set_bool(false, save_key::help);
    data->set_bool(true, save_key::music);
    data->set_bool(true, save_key::sfx);
    data->set_float(61.37f, save_key::best);
    data->set_float(3012.5f, save_key::total);
    data->set_int(412, save_key::money);
    data->set_int(3, save_key::egg);
    data->set_string("0 3 7", save_key::purchased);
    data->set_long(1735000000, save_key::lastGiftTime);
    data->set_int(1, save_key::promoOffersKey("Other Game").c_str());
    int coins = 412;
    for (auto _ : state) {
        data->set_int(++coins, save_key::money);  // a coin taken
        data->serialize();
    }
    UserData::resetInstance();
}

// A root of `count` attributes or children, parsed from its text as a loaded save would be.
xtree_t manyUnderRoot(bool attributes, std::string& text) {
    text = "<root";
    for (int i = 0; i < kMany; ++i) {
        std::string n = std::to_string(i);
        text += attributes ? " a" + n + "=\"" + n + "\"" : "";
    }
    text += ">";
    for (int i = 0; i < kMany && !attributes; ++i) {
        std::string n = std::to_string(i);
        text += "<a" + n + ">" + n + "</a" + n + ">";
    }
    text += "</root>";
    return xtree_parse_str(text.data(), text.size());
}

void writeMany(benchmark::State& state, bool attributes) {
    std::string text;
    xtree_t root = manyUnderRoot(attributes, text);
    size_t bytes = 0;
    for (auto _ : state) {
        char* xml = xtree_toxml(root);
        bytes = std::strlen(xml);
        std::free(xml);
    }
    state.SetBytesProcessed(int64_t(state.iterations() * bytes));
    xtree_free(root);
}

void printSummary(const bench::ResultsReporter& results) {
    const auto* save = results.find("save/real_file/real_time");
    const auto* attributes = results.find("write/attributes");
    const auto* children = results.find("write/children");
    if (save) {
        std::printf("\nsave of the real save file: %.0f us (goal <= 2000)\n", save->ns / 1e3);
        bench::readme_row("Save file written whole and flushed (two fsyncs), on this disk",
                          bench::format("%.0f µs", save->ns / 1e3));
    }
    if (attributes && children) {
        std::printf("root of %d attributes / of %d children: %.2fx (goal <= 2)\n", kMany, kMany,
                    attributes->ns / children->ns);
        bench::readme_row(bench::format("Writer: a root of %s attributes against one of as many "
                                        "children",
                                        bench::thousands(kMany).c_str()),
                          bench::format("%.2f× the time", attributes->ns / children->ns));
    }
}

}  // namespace

int main(int argc, char** argv) {
    engine::setLogToStandardError(false);
    benchmark::RegisterBenchmark("save/real_file", saveRealFile)
        ->UseRealTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("write/attributes", writeMany, true)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("write/children", writeMany, false)->Unit(benchmark::kMillisecond);
    return bench::run(argc, argv, printSummary);
}
