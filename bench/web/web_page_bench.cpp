// The web page in headless Chromium from Debian, served on 127.0.0.1, at a 562×1000 canvas:
//   StartScreen, BusyRound  frames per second and the game's own work per frame, as the
//                           page's frame timer reports them (window.tindra, and the console);
//                           the busy round is the autoplay finger's, from its 8th second on,
//                           with the bonus slots filling and coins and magnets about
//   FirstFrame              navigation to the first drawn frame, in a fresh browser each time
//   PageSize                wasm, js and the packed assets, before compression
// The reported time is the mean frame work (FirstFrame: the time to the first frame). Build
// the page first: scripts/web --build (or name another page folder in TINDRA_WEB_PAGE).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "bench/support/results.h"
#include "tests/web/browser.h"
#include "tests/web/page_server.h"

namespace {

using json = nlohmann::json;
using testing_web::Browser;

std::string pageFolder() {
    const char* folder = std::getenv("TINDRA_WEB_PAGE");
    return folder && *folder ? folder : TINDRA_DEFAULT_WEB_PAGE;
}

constexpr double kReportSeconds = 4;

// Opens the game with `options`, waits `warmup` seconds, then returns the frame timer's
// report over the next kReportSeconds.
json measureFrames(const testing_web::PageServer& server, json options, double warmup) {
    Browser browser({562, 1000, 1});
    options["frameReportSeconds"] = kReportSeconds;
    browser.addStartScript("window.tindraOptions = " + options.dump() + ";");
    browser.open(server.url());
    if (!browser.waitFor("window.tindra && tindra.firstFrameMs > 0", 30)) return nullptr;
    // Reports land every kReportSeconds; take the first one that starts after the warm-up.
    int skip = int(warmup / kReportSeconds) + 1;
    if (!browser.waitFor("tindra.reports > " + std::to_string(skip),
                         (skip + 1) * kReportSeconds + 10))
        return nullptr;
    return browser.run("return [tindra.fps, tindra.workMs, tindra.worstWorkMs];");
}

void reportFrames(benchmark::State& state, const json& options, double warmup) {
    testing_web::PageServer server(TINDRA_SERVICES, pageFolder(), TINDRA_CATALOGUE);
    for (auto _ : state) {
        json report = measureFrames(server, options, warmup);
        if (report.is_null()) {
            state.SkipWithError("the page reported no frames");
            return;
        }
        state.SetIterationTime(report[1].get<double>() / 1000);
        state.counters["fps"] = report[0].get<double>();
        state.counters["work_ms"] = report[1].get<double>();
        state.counters["worst_ms"] = report[2].get<double>();
    }
}

void StartScreen(benchmark::State& state) {
    reportFrames(state, {{"settings", {{"TINDRA_SEED", "20240607"}}}}, 2);
}

void BusyRound(benchmark::State& state) {
    reportFrames(
        state,
        {{"settings", {{"TINDRA_SEED", "20240607"}}}, {"autoplay", true}, {"autoplaySteady", true}},
        8);
}

void FirstFrame(benchmark::State& state) {
    testing_web::PageServer server(TINDRA_SERVICES, pageFolder(), TINDRA_CATALOGUE);
    for (auto _ : state) {
        Browser browser({562, 1000, 1});
        browser.open(server.url());
        if (!browser.waitFor("window.tindra && tindra.firstFrameMs > 0", 30)) {
            state.SkipWithError("no frame drawn");
            return;
        }
        double milliseconds = browser.run("return tindra.firstFrameMs;").get<double>();
        state.SetIterationTime(milliseconds / 1000);
        state.counters["first_frame_ms"] = milliseconds;
    }
}

void PageSize(benchmark::State& state) {
    namespace fs = std::filesystem;
    for (auto _ : state) {
        double total = 0;
        for (const char* name : {"tindra.wasm", "tindra.js", "tindra.data", "index.html"}) {
            std::error_code error;
            double megabytes = double(fs::file_size(fs::path(pageFolder()) / name, error)) / 1e6;
            if (error) {
                state.SkipWithError(("no " + std::string(name) + " in " + pageFolder()).c_str());
                return;
            }
            state.counters[std::string(name).substr(std::string(name).find('.') + 1) + "_MB"] =
                megabytes;
            total += megabytes;
        }
        state.counters["total_MB"] = total;
        state.SetIterationTime(1e-9);
    }
}

BENCHMARK(StartScreen)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BusyRound)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(FirstFrame)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PageSize)->Iterations(1)->UseManualTime();

void printReadmeRows(const bench::ResultsReporter& results) {
    auto frames = [&](const char* name, const char* what) {
        if (const auto* r = results.find(name))
            bench::readme_row(what, bench::format("%.0f fps, the game's work %.1f ms a frame "
                                                  "(the worst %.1f ms)",
                                                  r->counter("fps"), r->counter("work_ms"),
                                                  r->counter("worst_ms")));
    };
    frames("StartScreen/iterations:1/manual_time",
           "Web page in headless Chromium, 562×1000: the start screen");
    frames("BusyRound/iterations:1/manual_time", "Web page: a busy round (autoplay)");
    if (const auto* first = results.find("FirstFrame/iterations:3/manual_time"))
        bench::readme_row("Web page: navigation to the first drawn frame",
                          bench::format("%.0f ms", first->counter("first_frame_ms")));
    if (const auto* size = results.find("PageSize/iterations:1/manual_time"))
        bench::readme_row("Web page: wasm, js and packed assets, uncompressed",
                          bench::format("%.1f MB", size->counter("total_MB")));
}

}  // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, printReadmeRows);
}
