// What our services server allows one client. It is a public endpoint: every request is
// bounded in size and time before any work is done for it, and no client can hold a worker
// while others wait.
#pragma once

#include <chrono>
#include <cstddef>

namespace services_server {

using namespace std::chrono_literals;

// Files served: pictures and the catalogue are a few kilobytes.
inline constexpr size_t kMaxFileBytes = 8u << 20;
inline constexpr size_t kDefaultWorkers = 64;  // connections served at once; others wait
inline constexpr int kListenBacklog = 1024;

struct ServerLimits {
    // The request line and headers together; GET and HEAD carry no body. A 1 MB request
    // line is cut off here and answered "414".
    size_t maxRequestHeadBytes = 16 * 1024;
    // From the first byte of a request (or the start of a TLS handshake) to its last header.
    std::chrono::milliseconds requestHeadTime = 10s;
    // Writing one response; a client that reads slower than this is dropped.
    std::chrono::milliseconds responseWriteTime = 60s;
    // How long an idle kept-alive connection keeps its worker; an idle connection gives its
    // worker up sooner when other connections wait for one.
    std::chrono::milliseconds keepAliveIdleTime = 5s;
    std::chrono::milliseconds yieldIdleAfter = 50ms;
    // Requests on one connection before it is closed and the client queues again.
    int maxRequestsPerConnection = 1000;
};

}  // namespace services_server
