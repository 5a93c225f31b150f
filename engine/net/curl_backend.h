// The libcurl back-end: one multi handle, one easy handle per transfer, advanced without
// blocking from the client's poll. Redirects are followed here, one hop at a time, so that
// every hop passes the URL rules.
#pragma once

#include <curl/curl.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/net/http_backend.h"

namespace engine::network {

class CurlBackend : public HttpBackend {
public:
    CurlBackend();
    ~CurlBackend() override;

    void start(HttpTransfer transfer) override;
    std::vector<HttpOutcome> poll() override;
    void cancelAll() override;
    size_t activeCount() const override { return transfers_.size(); }

    struct Transfer;

private:
    void perform();
    // The outcome of a finished hop, or nothing when it went on to a redirect's target.
    std::optional<HttpOutcome> finishHop(Transfer& transfer, int result);
    void remove(Transfer& transfer);

    CURLM* multi_ = nullptr;
    std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace engine::network
