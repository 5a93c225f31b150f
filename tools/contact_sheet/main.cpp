// contact_sheet: draws the asset pack through the engine into PNG files for people to see.
//   contact_sheet_tool <assets-folder> <output-folder>
#include <SDL.h>

#include <cstdio>
#include <filesystem>

#include "engine/core/file_utils.h"
#include "engine/core/ref.h"
#include "engine/media/sprite_frame_cache.h"
#include "scene/static_tables.h"
#include "tools/contact_sheet/sheets.h"

// Loads the atlases into the shared frame cache first, since the sheets make their sprites from
// it, then writes the sheets in turn; exit code 2 means wrong arguments, 1 a failed atlas or
// sheet.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: contact_sheet_tool <assets-folder> <output-folder>\n");
        return 2;
    }
    engine::FileUtils::getInstance()->setSearchPaths({std::filesystem::absolute(argv[1]).string()});
    for (const char* atlas : kAtlases)
        if (!engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(atlas)) return 1;
    std::filesystem::create_directories(argv[2]);
    // The && chain stops at the first sheet that fails, so later ones are not written.
    bool ok = contact_sheet::writeFramesSheet(argv[2]) && contact_sheet::writeEggsSheet(argv[2]) &&
              contact_sheet::writeParticlesSheet(argv[2]) &&
              contact_sheet::writeScreensSheet(argv[2]);
    // Releases the pooled nodes while SDL is still running.
    engine::AutoreleasePool::current().clear();
    SDL_Quit();
    return ok ? 0 : 1;
}
