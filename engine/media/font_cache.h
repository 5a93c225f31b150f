// FontCache: TTF fonts opened once per file, pixel size and outline width. Used to measure
// labels (with or without a window) and to rasterise them.
#pragma once

#include <SDL_ttf.h>

#include <map>
#include <set>
#include <string>
#include <tuple>

namespace engine {

class FontCache {
public:
    static FontCache& shared();
    ~FontCache();

    // Null, with one log line per file the first time, when the font cannot be opened.
    TTF_Font* font(const std::string& fullPath, int pixelSize, int outline = 0);

private:
    FontCache();
    using Key = std::tuple<std::string, int, int>;
    std::map<Key, TTF_Font*> fonts_;
    std::set<std::string> failed_;
};

}  // namespace engine
