// Whether a window would be seen: without a display SDL quietly falls back to video drivers
// that draw where nobody looks (offscreen, dummy).
#pragma once

#include <string>

namespace kit::desktop {

// False, with the reason, when no window can be shown on this machine.
bool displayAvailable(std::string& reason);

}  // namespace kit::desktop
