// The online services' costs, all on 127.0.0.1 with our own services server in-process:
//   TimeRequestFrames     frames from sending a time request to its handler, polled once per
//                         60 fps frame as the director's hook does (goal: within 3)
//   PicturesBesideFrames  the real scene's frames (headless) while eight catalogue pictures
//                         download in parallel: the longest frame (goal: none over 10 ms)
//   IdlePoll              one poll of the client with nothing under way (goal: <= 20 us)
//   ServerUtcNow          "/utc/now" answered per second by the server on one core over
//                         kept-alive connections (goal: >= 10,000), beside
//   LoopbackEcho          the same exchange of bytes through a bare echo on that core: the
//                         limit the machine sets
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <pthread.h>
#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "app/game/game_app.h"
#include "bench/support/headless_game.h"
#include "bench/support/results.h"
#include "bench/support/scratch_folder.h"
#include "engine/core/director.h"
#include "engine/core/settings.h"
#include "engine/net/http_client.h"
#include "engine/testing/headless_driver.h"
#include "services/gift_manager.h"
#include "services/new_games_manager.h"
#include "services/online_settings.h"
#include "services/server/services_server.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using engine::network::HttpClient;
using engine::network::HttpRequest;
using engine::network::HttpResponse;

constexpr auto kFrame = std::chrono::microseconds(16667);

std::unique_ptr<services_server::ServicesServer> serve(const std::string& folder,
                                                       size_t workers = 2) {
    services_server::ServicesOptions options;
    options.catalogueFolder = folder;
    options.workers = workers;
    std::string error;
    auto server = services_server::ServicesServer::start(options, error);
    if (!server) std::fprintf(stderr, "bench_online: %s\n", error.c_str());
    return server;
}

void BM_TimeRequestFrames(benchmark::State& state) {
    auto server = serve(std::string(TINDRA_ASSETS) + "/catalogue");
    std::string url = server->baseUrl() + "/utc/now";
    int most = 0;
    long total = 0;
    for (auto _ : state) {
        bool done = false;
        HttpRequest* request = HttpRequest::create();
        request->setUrl(url);
        request->setResponseCallback([&done](HttpClient*, HttpResponse*) { done = true; });
        auto frameStart = Clock::now();
        HttpClient::getInstance()->sendImmediate(request);  // during a frame's update
        int frames = 0;
        for (HttpClient::getInstance()->poll(); !done; HttpClient::getInstance()->poll()) {
            ++frames;  // the send's own frame polled in vain: wait for the next frame
            frameStart += kFrame;
            std::this_thread::sleep_until(frameStart);
        }
        most = std::max(most, frames);
        total += frames;
    }
    state.counters["frames_after_send_mean"] = double(total) / double(state.iterations());
    state.counters["frames_after_send_max"] = most;
}
BENCHMARK(BM_TimeRequestFrames)->Iterations(60)->Unit(benchmark::kMillisecond);

// A catalogue of eight games with eight different pictures, in a scratch folder.
std::string eightGameCatalogue(const std::string& folder) {
    fs::create_directories(folder);
    std::string games = "<catalogue><android>";
    for (int i = 0; i < 8; ++i) {
        std::string name = "game" + std::to_string(i) + ".png";
        fs::copy_file(std::string(TINDRA_ASSETS) + "/catalogue/" +
                          (i % 2 ? "star_hopper.png" : "bubble_garden.png"),
                      folder + "/" + name, fs::copy_options::overwrite_existing);
        games += "<game title=\"Game " + std::string(1, char('A' + i)) +
                 "\" link=\"https://x.test\" image=\"{base}/pictures/" + name + "\"/>";
    }
    std::ofstream(folder + "/games.xml") << games << "</android></catalogue>";
    return folder;
}

// The game started headless, as the scene tests start it, with its own writable folder.
class HeadlessGame {
public:
    explicit HeadlessGame(const std::string& writable) : driver_({1125, 2048}) {
        bench::prepareHeadlessGame(writable);
        driver_.launch();
    }
    // One frame, timed (without the wait for the next one).
    double frameMs() {
        auto start = Clock::now();
        driver_.runFrames(1);
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }

private:
    engine::testing::HeadlessDriver driver_;
    GameApp app_;
};

void BM_PicturesBesideFrames(benchmark::State& state) {
    bench::ScratchFolder folder("online");
    fs::path scratch = folder.path();
    auto server = serve(eightGameCatalogue((scratch / "catalogue").string()));
    engine::settings::set(kTimeUrlSetting, server->baseUrl() + "/utc/now");
    engine::settings::set(kCatalogueUrlSetting, server->baseUrl() + "/games.xml");
    double longest = 0, idle = 0;
    for (auto _ : state) {
        fs::remove_all(scratch / "writable");
        NewGamesManager::resetInstance();
        GiftManager::resetInstance();
        HeadlessGame game((scratch / "writable").string() + "/");
        for (int i = 0; i < 120; ++i)
            game.frameMs();  // past the start-up's first frames
        NewGamesManager* catalogue = NewGamesManager::getInstance();
        auto ready = [catalogue] {
            return catalogue->isReady() && catalogue->games.size() == 8 &&
                   std::all_of(catalogue->games.begin(), catalogue->games.end(),
                               [](const Game& g) { return g.imageReady; });
        };
        // Frames at 60 fps while the catalogue is read and its pictures arrive and are saved.
        catalogue->ready = false;
        catalogue->games.clear();
        catalogue->requestGames();
        auto next = Clock::now();
        while (!ready()) {
            longest = std::max(longest, game.frameMs());
            next += kFrame;
            std::this_thread::sleep_until(next);
        }
        idle = game.frameMs();
    }
    state.counters["longest_frame_ms"] = longest;
    state.counters["idle_frame_ms"] = idle;
}
BENCHMARK(BM_PicturesBesideFrames)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_IdlePoll(benchmark::State& state) {
    HttpClient* client = HttpClient::getInstance();
    for (auto _ : state)
        client->poll();
}
BENCHMARK(BM_IdlePoll)->Unit(benchmark::kNanosecond);

// --- one core for the server, the others for its clients -------------------------------

std::vector<int> allowedCpus() {
    cpu_set_t set;
    sched_getaffinity(0, sizeof set, &set);
    std::vector<int> cpus;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &set)) cpus.push_back(cpu);
    return cpus;
}

void pinThisThread(const std::vector<int>& cpus) {
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int cpu : cpus)
        CPU_SET(cpu, &set);
    pthread_setaffinity_np(pthread_self(), sizeof set, &set);
}

int connectTo(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    return fd;
}

// Reads one reply of `size` bytes, or one HTTP response when size is 0; false at the end.
bool readReply(int fd, std::string& buffer, size_t size) {
    for (;;) {
        size_t need = size;
        if (!size) {
            size_t head = buffer.find("\r\n\r\n");
            size_t length = buffer.find("Content-Length: ");
            if (head != std::string::npos && length != std::string::npos)
                need = head + 4 + std::strtoul(buffer.c_str() + length + 16, nullptr, 10);
        }
        if (need && buffer.size() >= need) {
            buffer.erase(0, need);
            return true;
        }
        char chunk[4096];
        ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0) return false;
        buffer.append(chunk, size_t(n));
    }
}

constexpr const char* kUtcRequest = "GET /utc/now HTTP/1.1\r\nHost: bench\r\n\r\n";
constexpr int kClients = 8;
constexpr auto kLoadTime = std::chrono::seconds(2);

// Clients on the other cores send the request and wait for each reply, for kLoadTime,
// connecting again when the server closes; replies per second.
double drive(int port, size_t replySize, const std::vector<int>& clientCpus) {
    std::atomic<long> replies{0};
    std::vector<std::thread> clients;
    auto end = Clock::now() + kLoadTime;
    for (int c = 0; c < kClients; ++c)
        clients.emplace_back([&] {
            pinThisThread(clientCpus);
            int fd = connectTo(port);
            std::string buffer;
            long mine = 0;
            while (Clock::now() < end) {
                ::send(fd, kUtcRequest, std::strlen(kUtcRequest), MSG_NOSIGNAL);
                if (readReply(fd, buffer, replySize)) {
                    ++mine;
                    continue;
                }
                ::close(fd);  // the server's turn is over: queue again, as a client would
                fd = connectTo(port);
                buffer.clear();
            }
            ::close(fd);
            replies += mine;
        });
    for (std::thread& client : clients)
        client.join();
    return double(replies) / std::chrono::duration<double>(kLoadTime).count();
}

void BM_ServerUtcNow(benchmark::State& state) {
    std::vector<int> cpus = allowedCpus();
    std::vector<int> serverCpu{cpus.back()}, clientCpus(cpus.begin(), cpus.end() - 1);
    if (clientCpus.empty()) clientCpus = serverCpu;
    pinThisThread(serverCpu);  // the server's threads inherit the one core
    auto server = serve(std::string(TINDRA_ASSETS) + "/catalogue", kClients);
    pinThisThread(cpus);
    double rate = 0;
    for (auto _ : state)
        rate = drive(server->port(), 0, clientCpus);
    state.counters["requests_per_s"] = rate;
}
BENCHMARK(BM_ServerUtcNow)->Iterations(1)->Unit(benchmark::kSecond);

// A bare echo, one thread per connection on the server's core: it reads what a request is
// and writes back as many bytes as the server's reply has.
void BM_LoopbackEcho(benchmark::State& state) {
    std::vector<int> cpus = allowedCpus();
    std::vector<int> serverCpu{cpus.back()}, clientCpus(cpus.begin(), cpus.end() - 1);
    if (clientCpus.empty()) clientCpus = serverCpu;
    auto server = serve(std::string(TINDRA_ASSETS) + "/catalogue");
    int probe = connectTo(server->port());
    std::string reply;
    ::send(probe, kUtcRequest, std::strlen(kUtcRequest), MSG_NOSIGNAL);
    char chunk[4096];
    ssize_t got = ::recv(probe, chunk, sizeof chunk, 0);
    ::close(probe);
    size_t replySize = got > 0 ? size_t(got) : 200;
    server.reset();

    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener, 64);
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    std::vector<std::thread> echoes;
    std::thread acceptor([&] {
        for (int c = 0; c < kClients; ++c) {
            int fd = ::accept(listener, nullptr, nullptr);
            echoes.emplace_back([fd, replySize, serverCpu] {
                pinThisThread(serverCpu);
                std::string answer(replySize, 'x'), buffer;
                size_t requestSize = std::strlen(kUtcRequest);
                while (readReply(fd, buffer, requestSize))
                    ::send(fd, answer.data(), answer.size(), MSG_NOSIGNAL);
                ::close(fd);
            });
        }
    });
    double rate = 0;
    for (auto _ : state)
        rate = drive(ntohs(address.sin_port), replySize, clientCpus);
    acceptor.join();
    for (std::thread& echo : echoes)
        echo.join();
    ::close(listener);
    state.counters["replies_per_s"] = rate;
    state.counters["reply_bytes"] = double(replySize);
}
BENCHMARK(BM_LoopbackEcho)->Iterations(1)->Unit(benchmark::kSecond);

void printReadmeRows(const bench::ResultsReporter& results) {
    if (const auto* time = results.find("BM_TimeRequestFrames/iterations:60"))
        bench::readme_row(
            "Online: frames from sending a time request (127.0.0.1) to its handler",
            bench::format("%.1f on average, at most %.0f", time->counter("frames_after_send_mean"),
                          time->counter("frames_after_send_max")));
    if (const auto* pictures = results.find("BM_PicturesBesideFrames/iterations:5"))
        bench::readme_row(
            "Online: the scene's longest frame while eight catalogue pictures "
            "download",
            bench::format("%.1f ms (%.2f ms without downloads)",
                          pictures->counter("longest_frame_ms"),
                          pictures->counter("idle_frame_ms")));
    if (const auto* poll = results.find("BM_IdlePoll"))
        bench::readme_row("Online: one poll of the HTTP client with nothing under way",
                          bench::format("%.1f ns", poll->ns));
    const auto* server = results.find("BM_ServerUtcNow/iterations:1");
    const auto* echo = results.find("BM_LoopbackEcho/iterations:1");
    if (server && echo)
        bench::readme_row(
            "Services server: \"/utc/now\" on one core, connections kept alive",
            bench::format("%s requests per second (a bare loopback echo: %s)",
                          bench::thousands(size_t(server->counter("requests_per_s"))).c_str(),
                          bench::thousands(size_t(echo->counter("replies_per_s"))).c_str()));
}

}  // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, printReadmeRows);
}
