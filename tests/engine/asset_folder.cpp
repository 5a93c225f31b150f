// AssetFolder: temporary assets and fresh registries for engine tests.
#include "asset_folder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "engine/media/sprite_frame_cache.h"
#include "engine/media/texture_cache.h"
#include "engine/nodes/armature_data_manager.h"

namespace engine::testing {

namespace fs = std::filesystem;

namespace {
// Gives an engine test a throwaway folder as its only asset search path, and writes text, copied
// fixtures, one-colour pictures and sine tones into it. Construction makes the folder, renews the
// engine's registries and sends log lines to a vector; destruction undoes this in an order that
// keeps the log sink from outliving that vector. The registries are reset at both ends, so cached
// assets do not pass from one test to the next.
void resetRegistries() {
    FileUtils::resetInstance();
    TextureCache::resetInstance();
    SpriteFrameCache::resetInstance();
    ArmatureDataManager::resetInstance();
}
}  // namespace

AssetFolder::AssetFolder() : lines_(new std::vector<std::string>()) {
    // mkdtemp replaces the six X characters in place, so the pattern must be a writable string.
    std::string pattern = (fs::temp_directory_path() / "tindra-nodes-XXXXXX").string();
    path_ = mkdtemp(pattern.data()) ? pattern + "/" : std::string();
    resetRegistries();
    FileUtils::getInstance()->setSearchPaths({path_});
    // The sink captures the vector's own address rather than this object.
    std::vector<std::string>* lines = lines_;
    setLogSink([lines](const std::string& line) { lines->push_back(line); });
}

AssetFolder::~AssetFolder() {
    // The sink writes into lines_, so it is removed before the vector is deleted.
    setLogSink(nullptr);
    resetRegistries();
    // With an error code remove_all reports a failure instead of throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
    delete lines_;
}

void AssetFolder::write(const std::string& name, const std::string& content) const {
    fs::path file = fs::path(path_) / name;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
}

void AssetFolder::copyFixture(const std::string& fixtureFolder, const std::string& name) const {
    fs::path file = fs::path(path_) / name;
    fs::create_directories(file.parent_path());
    fs::copy_file(fs::path(fixtureFolder) / name, file, fs::copy_options::overwrite_existing);
}

void AssetFolder::writePng(const std::string& name, int width, int height, Color4B color) const {
    fs::path file = fs::path(path_) / name;
    fs::create_directories(file.parent_path());
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr,
                 SDL_MapRGBA(surface->format, color.r, color.g, color.b, color.a));
    IMG_SavePNG(surface, file.c_str());
    SDL_FreeSurface(surface);
}

void AssetFolder::writeWav(const std::string& name, float seconds) const {
    constexpr uint32_t rate = 22050;
    auto samples = static_cast<uint32_t>(seconds * rate);
    std::string data;
    // Appends the lowest bytes of a value, least significant first, as WAV requires.
    auto put = [&data](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            data.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    data += "RIFF";
    // The RIFF size leaves out its own 8 bytes: 44 header bytes - 8 = 36, plus 2 bytes a sample.
    // 0.5 s gives 11025 samples and a size of 22086.
    put(36 + samples * 2, 4);
    data += "WAVEfmt ";
    put(16, 4), put(1, 2), put(1, 2), put(rate, 4), put(rate * 2, 4), put(2, 2), put(16, 2);
    data += "data";
    put(samples * 2, 4);
    for (uint32_t i = 0; i < samples; ++i)
        put(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.1))), 2);
    write(name, data);
}

}  // namespace engine::testing
