// What the HTTP client allows a transfer: every request ends, in time and in size.
#pragma once

#include <cstddef>

namespace engine::network {

// Without a bound a hung server would keep a request under way for ever, and whoever waits
// for its answer (the gift's time request) would never ask again.
inline constexpr long kConnectTimeoutMs = 10'000;
inline constexpr long kRequestTimeoutMs = 30'000;  // the whole transfer, redirects included
inline constexpr size_t kMaxBodyBytes = 4u << 20;  // catalogue and pictures are far smaller
inline constexpr int kMaxRedirects = 5;

struct HttpLimits {
    long connectTimeoutMs = kConnectTimeoutMs;
    long requestTimeoutMs = kRequestTimeoutMs;
    size_t maxBodyBytes = kMaxBodyBytes;
    int maxRedirects = kMaxRedirects;
};

}  // namespace engine::network
