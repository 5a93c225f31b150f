// The desktop's link rules: http, https and store links, nothing else.
#include "kit/desktop/desktop_links.h"

#include <algorithm>
#include <cctype>

namespace kit::desktop {

namespace {
// The rest of `url` after `scheme` ("http://"), compared without case; empty when it does
// not start with it.
std::optional<std::string> after(const std::string& url, const std::string& scheme) {
    if (url.size() <= scheme.size()) return std::nullopt;
    bool same = std::equal(scheme.begin(), scheme.end(), url.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    });
    return same ? std::optional(url.substr(scheme.size())) : std::nullopt;
}

// Spaces and control characters have no place in a link handed to another program.
bool isPrintable(const std::string& url) {
    return std::none_of(url.begin(), url.end(), [](char c) {
        auto b = static_cast<unsigned char>(c);
        return b <= 0x20 || b == 0x7F;
    });
}
}  // namespace

std::optional<std::string> desktopLink(const std::string& url) {
    if (!isPrintable(url)) return std::nullopt;
    if (after(url, "http://") || after(url, "https://")) return url;
    if (std::optional<std::string> store = after(url, "market://")) return kStoreWebPage + *store;
    return std::nullopt;
}

}  // namespace kit::desktop
