// Polls the HTTP client, as the director's frame hook does once per frame, until a
// condition holds; a bounded wait for real transfers to real local servers.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "engine/net/http_client.h"

namespace testing_support {

// True when `done` held before `seconds` passed.
inline bool pollHttpUntil(const std::function<bool()>& done, double seconds = 15) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        engine::network::HttpClient::getInstance()->poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace testing_support
