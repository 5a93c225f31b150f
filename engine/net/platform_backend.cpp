// The HTTP back-end of this platform: libcurl wherever it builds.
#include "engine/net/curl_backend.h"

namespace engine::network {

std::unique_ptr<HttpBackend> makeHttpBackend() {
    return std::make_unique<CurlBackend>();
}

}  // namespace engine::network
