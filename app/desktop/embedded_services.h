// The desktop game serves its own online services: when the time or the catalogue URL is
// not set, our services server starts in this process on 127.0.0.1, on a free port, and
// the unset URLs point at it. Every online feature then works with no setup and no network.
#pragma once

#include <memory>

#include "services/server/services_server.h"

// The running server, or null when both URLs are set or it could not start (one log line).
std::unique_ptr<services_server::ServicesServer> embedServicesUnlessConfigured();
