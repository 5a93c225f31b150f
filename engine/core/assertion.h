// Checks for misuse of the engine's API (a node added to two parents, removed twice).
//
// A failed check logs one line and the engine refuses the request, so the tree stays
// intact. In debug builds it also calls the assertion handler, which aborts unless a test
// has installed its own.
#pragma once

#include <functional>
#include <string>

namespace engine {

using AssertionHandler = std::function<void(const std::string& message)>;
// Replaces the debug-build handler; an empty handler restores the aborting default.
void setAssertionHandler(AssertionHandler handler);

// Reports a refused request: the log line, then (in debug builds) the handler.
void reportMisuse(const std::string& message);

}  // namespace engine
