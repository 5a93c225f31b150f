// The narrow seam under the HTTP client: a back-end moves bytes (libcurl's multi interface
// on the desktop and the phone; the browser's fetch in the web build). The client above it
// owns the requests, the URL rules, the success rule and the calls of the handlers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/http_limits.h"
#include "engine/net/http_request.h"

namespace engine::network {

struct HttpTransfer {
    uint64_t id = 0;
    HttpRequest::Type method = HttpRequest::Type::GET;
    std::string url;
    std::vector<char> body;
    HttpLimits limits;
    std::string caFile;  // certificates to trust instead of the system's; empty: the system's
};

struct HttpOutcome {
    uint64_t id = 0;
    bool completed = false;  // a whole response arrived within the limits
    long status = 0;
    std::vector<char> body;
    std::string error;  // why it did not complete
};

class HttpBackend {
public:
    virtual ~HttpBackend() = default;
    // Starts the transfer; it never blocks and never calls back from here.
    virtual void start(HttpTransfer transfer) = 0;
    // Advances every transfer without blocking and hands over those that ended.
    virtual std::vector<HttpOutcome> poll() = 0;
    // Drops every transfer under way; none of them is reported.
    virtual void cancelAll() = 0;
    virtual size_t activeCount() const = 0;
};

// The back-end of this platform.
std::unique_ptr<HttpBackend> makeHttpBackend();

}  // namespace engine::network
