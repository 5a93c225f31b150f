// FontCache: opening TTF fonts through SDL_ttf.
#include "engine/media/font_cache.h"

#include "engine/core/log.h"

namespace engine {

FontCache& FontCache::shared() {
    static FontCache cache;
    return cache;
}

FontCache::FontCache() {
    if (!TTF_WasInit() && TTF_Init() != 0)
        log("fonts: SDL_ttf failed to start: %s", TTF_GetError());
}

FontCache::~FontCache() {
    for (auto& entry : fonts_)
        TTF_CloseFont(entry.second);
}

TTF_Font* FontCache::font(const std::string& fullPath, int pixelSize, int outline) {
    Key key(fullPath, pixelSize, outline);
    auto found = fonts_.find(key);
    if (found != fonts_.end()) return found->second;
    if (failed_.count(fullPath) || !TTF_WasInit()) return nullptr;
    TTF_Font* font = TTF_OpenFont(fullPath.c_str(), pixelSize);
    if (!font) {
        log("font %s: cannot be opened: %s", fullPath.c_str(), TTF_GetError());
        failed_.insert(fullPath);
        return nullptr;
    }
    TTF_SetFontOutline(font, outline);
    fonts_.emplace(key, font);
    return font;
}

}  // namespace engine
