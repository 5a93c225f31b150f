// HttpClient: the engine's HTTP client. Requests start at once (the immediate send); the
// director's frame hook polls the back-end once per frame and runs each completion handler
// there, on the main thread. No threads of ours, and the frame never waits for the network.
//
// Every request ends: connect and whole-request time-outs, a cap on the body and on
// redirects (http_limits.h). URLs follow the rules of url_rules.h; a refused URL fails
// like any other request, with one log line, in the next poll. A CA file set in the
// settings (TINDRA_CA_FILE) replaces the system's certificates.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/core/ref.h"
#include "engine/net/http_backend.h"
#include "engine/net/http_limits.h"
#include "engine/net/http_request.h"
#include "engine/net/http_response.h"

namespace engine::network {

class HttpClient {
public:
    // Made on first use, with the platform's back-end, and polled by the director.
    static HttpClient* getInstance();
    // Drops the instance and every request under way, without calling their handlers.
    static void destroyInstance();

    // Starts the request now. The client keeps it until its handler has run.
    void sendImmediate(HttpRequest* request);

    // One step: advances the transfers and runs the handlers of those that ended.
    void poll();
    size_t pendingCount() const { return pending_.size(); }

    void setLimits(const HttpLimits& limits) { limits_ = limits; }

    // Offline, no request leaves the machine: each fails at the next poll, quietly. For runs
    // that have no services to ask, such as the balance lab's thousands of rounds.
    void setOffline(bool offline) { offline_ = offline; }

    explicit HttpClient(std::unique_ptr<HttpBackend> backend);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

private:
    void finish(HttpOutcome outcome);

    std::unique_ptr<HttpBackend> backend_;
    HttpLimits limits_;
    std::unordered_map<uint64_t, RefPtr<HttpRequest>> pending_;
    std::vector<HttpOutcome> refused_;  // reported at the next poll, like any failure
    uint64_t lastId_ = 0;
    bool offline_ = false;
    int frameHook_ = 0;
};

}  // namespace engine::network
