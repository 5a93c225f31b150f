// Start problems on standard error and in an SDL message box.
#include "kit/desktop/start_problem.h"

#include <SDL.h>

#include <cstdio>

#include "kit/desktop/display_probe.h"

namespace kit::desktop {

void reportStartProblem(const std::string& message, bool windowed) {
    std::fprintf(stderr, "tindra: %s\n", message.c_str());
    std::string noDisplay;
    if (windowed && displayAvailable(noDisplay))
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Tindra cannot start", message.c_str(),
                                 nullptr);
}

}  // namespace kit::desktop
