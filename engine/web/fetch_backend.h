// The HTTP back-end of a web page: emscripten's Fetch API over the browser's own HTTP, with
// the limits of every back-end. The browser answers in its event loop; the answers wait
// here until the client's poll in the frame collects them. A transfer that outlives its
// connect time-out without response headers, or its whole-request time-out, or whose body
// grows past the cap, is aborted and fails. Redirects are the browser's to follow (at most
// its own count); where one ends on a URL the client's rules refuse, the request fails.
#pragma once

#include <memory>
#include <vector>

#include "engine/net/http_backend.h"

namespace engine::network {

class FetchBackend : public HttpBackend {
public:
    FetchBackend() = default;
    ~FetchBackend() override;
    FetchBackend(const FetchBackend&) = delete;
    FetchBackend& operator=(const FetchBackend&) = delete;

    void start(HttpTransfer transfer) override;
    std::vector<HttpOutcome> poll() override;
    void cancelAll() override;
    size_t activeCount() const override { return transfers_.size(); }

    struct Transfer;  // one fetch and its answer, in fetch_backend.cpp

private:
    std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace engine::network
