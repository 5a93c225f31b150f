// Which URLs the HTTP client may fetch. HTTPS (with the peer's certificate and host name
// verified) anywhere; plain HTTP only to this machine, where nobody sits between client
// and server. Checked before a request starts and again at every redirect.
#pragma once

#include <optional>
#include <string>

namespace engine::network {

struct UrlParts {
    std::string scheme;  // lower case
    std::string host;    // lower case, without the brackets of an IPv6 literal
};

// The scheme and host of an absolute http or https URL; nullopt for anything this client
// will not parse unambiguously (user info, white space, control characters, backslashes).
std::optional<UrlParts> parseUrl(const std::string& url);

// localhost, 127.0.0.0/8 and ::1.
bool isLoopbackHost(const std::string& host);

// Why the URL may not be fetched, or nullopt when it may.
std::optional<std::string> refuseUrl(const std::string& url);

}  // namespace engine::network
