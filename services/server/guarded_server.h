// The HTTP library's server with our connection handling: each connection is served by a
// ConnectionStream under the server's limits, by a fixed pool of workers that knows how
// many connections wait, so that idle connections give their worker up to them. The
// library still parses every request, routes it and writes the response.
#pragma once

#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "services/server/server_limits.h"

namespace services_server {

class WorkerPool : public httplib::TaskQueue {
public:
    explicit WorkerPool(size_t workers);
    void enqueue(std::function<void()> job) override;
    void shutdown() override;
    // Connections accepted and not yet taken by a worker.
    size_t waiting() const { return waiting_; }

private:
    void work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::atomic<size_t> waiting_{0};
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

// The route handlers call this to have the connection closed once the answer is out (a
// refused method whose body was never read, say).
void closeConnectionAfterResponse();

struct ConnectionHooks {
    // The library's request step: reads one request, routes it, writes the response.
    std::function<bool(httplib::Stream&, bool lastRequest, bool& clientClosed)> serveRequest;
    std::function<bool()> running;  // false once the server stops
    std::function<size_t()> waiting;
};

// Serves the requests of one connection until it closes, idles out or breaks a limit.
bool serveConnection(int fd, SSL_CTX* tls, const ServerLimits& limits,
                     const ConnectionHooks& hooks);

// Base is httplib::Server or httplib::SSLServer.
template <class Base>
class GuardedServer : public Base {
public:
    template <class... Args>
    GuardedServer(size_t workers, const ServerLimits& limits, Args&&... args)
        : Base(std::forward<Args>(args)...), limits_(limits) {
        this->new_task_queue = [this, workers] { return pool_ = new WorkerPool(workers); };
        // Only the headers the library writes: our own loop decides when a connection ends.
        this->set_keep_alive_max_count(size_t(limits.maxRequestsPerConnection));
        this->set_keep_alive_timeout(
            std::chrono::duration_cast<std::chrono::seconds>(limits.keepAliveIdleTime).count());
    }
    // The library listens with a tiny backlog; a burst of clients should queue, not retry.
    void widenBacklog(int backlog) { ::listen(this->svr_sock_, backlog); }

private:
    bool process_and_close_socket(socket_t fd) override {
        SSL_CTX* tls = nullptr;
        if constexpr (std::is_base_of_v<httplib::SSLServer, Base>) tls = this->ssl_context();
        return serveConnection(
            fd, tls, limits_,
            {[this](httplib::Stream& stream, bool last, bool& closed) {
                 return this->process_request(stream, last, closed, nullptr);
             },
             // Not is_running(): that stays true until every worker has finished.
             [this] { return this->svr_sock_ != INVALID_SOCKET; },
             [this] { return pool_ ? pool_->waiting() : size_t(0); }});
    }

    ServerLimits limits_;
    WorkerPool* pool_ = nullptr;  // made and owned by the library while it listens
};

}  // namespace services_server
