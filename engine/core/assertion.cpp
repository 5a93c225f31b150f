// The misuse report: a log line, and in debug builds the assertion handler.
#include "engine/core/assertion.h"

#include <cstdlib>

#include "engine/core/log.h"

namespace engine {

namespace {
AssertionHandler& handler() {
    static AssertionHandler instance;
    return instance;
}
}  // namespace

void setAssertionHandler(AssertionHandler newHandler) {
    handler() = std::move(newHandler);
}

void reportMisuse(const std::string& message) {
    log("engine: refused: %s", message.c_str());
#ifndef NDEBUG
    if (handler()) {
        handler()(message);
    } else {
        std::abort();
    }
#endif
}

}  // namespace engine
