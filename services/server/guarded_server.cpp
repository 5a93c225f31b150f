// The worker pool and the request loop of one connection.
#include "services/server/guarded_server.h"

#include "services/server/connection_stream.h"

namespace services_server {

namespace {
thread_local bool closeAfterResponse = false;
}

void closeConnectionAfterResponse() {
    closeAfterResponse = true;
}

WorkerPool::WorkerPool(size_t workers) {
    for (size_t i = 0; i < workers; ++i)
        threads_.emplace_back([this] { work(); });
}

void WorkerPool::enqueue(std::function<void()> job) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(std::move(job));
        ++waiting_;
    }
    wake_.notify_one();
}

void WorkerPool::shutdown() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

void WorkerPool::work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty()) return;  // stopping, and every accepted connection served
            job = std::move(jobs_.front());
            jobs_.pop_front();
            --waiting_;
        }
        job();
    }
}

bool serveConnection(int fd, SSL_CTX* tls, const ServerLimits& limits,
                     const ConnectionHooks& hooks) {
    ConnectionStream stream(fd, tls, limits);
    if (!stream.handshake()) return false;
    auto othersWait = [&hooks] { return hooks.waiting() > 0; };
    bool answered = false;
    for (int served = 0; served < limits.maxRequestsPerConnection; ++served) {
        if (!stream.waitForRequest(hooks.running, othersWait)) break;
        stream.beginRequest();
        closeAfterResponse = false;
        bool clientClosed = false;
        answered =
            hooks.serveRequest(stream, served + 1 == limits.maxRequestsPerConnection, clientClosed);
        if (!answered || clientClosed || stream.exhausted() || closeAfterResponse) break;
    }
    return answered;
}

}  // namespace services_server
