// DesktopShare: SDL's clipboard, which needs the video subsystem (a headless run has none,
// so there the text is only logged).
#include "kit/desktop/desktop_share.h"

#include <SDL.h>

#include "engine/core/log.h"

namespace kit::desktop {

void DesktopShare::share(const ShareInfo& info) {
    engine::log("services kit: share \"%s\"%s%s", info.text.c_str(),
                info.image.empty() ? "" : " with the picture ", info.image.c_str());
    if (SDL_SetClipboardText(info.text.c_str()) != 0)
        engine::log("services kit: the clipboard refused the text: %s", SDL_GetError());
}

}  // namespace kit::desktop
