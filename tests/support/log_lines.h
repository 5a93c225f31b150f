// The log lines a piece of code writes, for tests that check what was reported.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace testing_support {

inline std::vector<std::string> logOf(const std::function<void()>& run) {
    std::vector<std::string> lines;
    engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    run();
    engine::setLogSink(nullptr);
    return lines;
}

}  // namespace testing_support
