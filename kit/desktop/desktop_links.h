// Which links the desktop hands to its opener: web pages only. A store link ("market://")
// opens the store's web page instead; every other scheme (files, scripts, custom handlers)
// is refused, since links may come from a downloaded catalogue.
#pragma once

#include <optional>
#include <string>

namespace kit::desktop {

inline constexpr const char* kStoreWebPage = "https://play.google.com/store/apps/";

// The web address to open for `url`, or nothing when it must not be opened.
std::optional<std::string> desktopLink(const std::string& url);

}  // namespace kit::desktop
