// The client's URL rules: strict parsing, and plain HTTP to loopback only.
#include "engine/net/url_rules.h"

#include <algorithm>
#include <cctype>

namespace engine::network {

namespace {

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// Characters that different URL parsers disagree about stop the parse here.
bool hasAmbiguousCharacter(const std::string& url) {
    return std::any_of(url.begin(), url.end(),
                       [](unsigned char c) { return c <= 0x20 || c == 0x7f || c == '\\'; });
}

bool isDecimalByte(const std::string& part) {
    if (part.empty() || part.size() > 3) return false;
    if (!std::all_of(part.begin(), part.end(), [](unsigned char c) { return std::isdigit(c); }))
        return false;
    return std::stoi(part) <= 255;
}

// 127.a.b.c written as four decimal parts: the spelling every resolver reads alike.
bool isLoopbackIpv4(const std::string& host) {
    if (host.rfind("127.", 0) != 0) return false;
    int parts = 0;
    size_t start = 0;
    for (;;) {
        size_t dot = host.find('.', start);
        if (!isDecimalByte(host.substr(start, dot - start))) return false;
        ++parts;
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return parts == 4;
}

}  // namespace

std::optional<UrlParts> parseUrl(const std::string& url) {
    if (hasAmbiguousCharacter(url)) return std::nullopt;
    size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos || schemeEnd == 0) return std::nullopt;
    UrlParts parts{lowered(url.substr(0, schemeEnd)), ""};
    size_t authorityStart = schemeEnd + 3;
    size_t authorityEnd = url.find_first_of("/?#", authorityStart);
    std::string authority = url.substr(authorityStart, authorityEnd - authorityStart);
    if (authority.find('@') != std::string::npos) return std::nullopt;  // user info
    std::string port;
    if (!authority.empty() && authority[0] == '[') {
        size_t close = authority.find(']');
        if (close == std::string::npos) return std::nullopt;
        parts.host = authority.substr(1, close - 1);
        std::string rest = authority.substr(close + 1);
        if (!rest.empty() && rest[0] != ':') return std::nullopt;
        if (!rest.empty()) port = rest.substr(1);
    } else {
        size_t colon = authority.find(':');
        parts.host = authority.substr(0, colon);
        if (colon != std::string::npos) port = authority.substr(colon + 1);
    }
    if (parts.host.empty()) return std::nullopt;
    if (!std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c); }))
        return std::nullopt;
    parts.host = lowered(parts.host);
    return parts;
}

bool isLoopbackHost(const std::string& host) {
    return host == "localhost" || host == "::1" || isLoopbackIpv4(host);
}

std::optional<std::string> refuseUrl(const std::string& url) {
    std::optional<UrlParts> parts = parseUrl(url);
    if (!parts) return "not a plain absolute URL";
    if (parts->scheme == "https") return std::nullopt;
    if (parts->scheme != "http") return "only http and https are fetched";
    if (!isLoopbackHost(parts->host)) return "plain HTTP goes only to this machine; use https";
    return std::nullopt;
}

}  // namespace engine::network
