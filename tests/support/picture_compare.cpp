// Picture comparison: both PNGs in one byte order, channel by channel.
#include "tests/support/picture_compare.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace testing_support {
namespace {

SDL_Surface* loadRgba(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    return rgba;
}

void measure(const SDL_Surface* a, const SDL_Surface* b, PictureDifference& result) {
    long total = 0, different = 0;
    for (int y = 0; y < a->h; ++y) {
        auto* rowA = static_cast<const uint8_t*>(a->pixels) + y * a->pitch;
        auto* rowB = static_cast<const uint8_t*>(b->pixels) + y * b->pitch;
        for (int x = 0; x < a->w * 4; x += 4) {
            int worst = 0;
            for (int c = 0; c < 4; ++c) {
                int d = std::abs(rowA[x + c] - rowB[x + c]);
                total += d;
                worst = std::max(worst, d);
            }
            different += worst > 32;
        }
    }
    double pixels = double(a->w) * a->h;
    result.meanChannelDifference = total / (pixels * 4);
    result.shareOfDifferentPixels = different / pixels;
}

}  // namespace

PictureDifference comparePictures(const std::string& pathA, const std::string& pathB) {
    PictureDifference result;
    SDL_Surface* a = loadRgba(pathA);
    SDL_Surface* b = loadRgba(pathB);
    result.sameSize = a && b && a->w == b->w && a->h == b->h;
    if (result.sameSize) measure(a, b, result);
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    return result;
}

bool updateReferenceIfAsked(const std::string& rendered, const std::string& reference) {
    const char* update = std::getenv("TINDRA_UPDATE_PICTURES");
    if (!update || std::string(update) != "1") return false;
    std::filesystem::create_directories(std::filesystem::path(reference).parent_path());
    std::filesystem::copy_file(rendered, reference,
                               std::filesystem::copy_options::overwrite_existing);
    return true;
}

}  // namespace testing_support
