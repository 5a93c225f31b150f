// The display probe: start SDL's video once, look at the driver it chose, stop it again.
#include "kit/desktop/display_probe.h"

#include <SDL.h>

namespace kit::desktop {

bool displayAvailable(std::string& reason) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        reason = SDL_GetError();
        return false;
    }
    std::string driver = SDL_GetCurrentVideoDriver();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (driver != "offscreen" && driver != "dummy") return true;
    reason = "only SDL's " + driver + " video driver is available";
    return false;
}

}  // namespace kit::desktop
