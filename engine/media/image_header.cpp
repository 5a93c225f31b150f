// Pixel sizes from PNG and JPEG headers, read from the first bytes of the file only.
#include "engine/media/image_header.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

uint32_t bigEndian(const unsigned char* p, int bytes) {
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | p[i];
    return value;
}

std::optional<ImageSize> pngSize(std::istream& in) {
    unsigned char header[24];
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return std::nullopt;
    if (std::memcmp(header, signature, 8) != 0 || std::memcmp(header + 12, "IHDR", 4) != 0) {
        return std::nullopt;
    }
    return ImageSize{int(bigEndian(header + 16, 4)), int(bigEndian(header + 20, 4))};
}

bool isStartOfFrame(int marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the JPEG segments up to the first start-of-frame, which holds the size.
std::optional<ImageSize> jpegSize(std::istream& in) {
    unsigned char soi[2];
    if (!in.read(reinterpret_cast<char*>(soi), 2) || soi[0] != 0xFF || soi[1] != 0xD8) {
        return std::nullopt;
    }
    for (;;) {
        int c = in.get();
        if (c != 0xFF) return std::nullopt;
        int marker = in.get();
        while (marker == 0xFF)
            marker = in.get();  // fill bytes
        if (marker == EOF || marker == 0xD9 || marker == 0xDA) return std::nullopt;
        if ((marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) continue;  // no length
        unsigned char length[2];
        if (!in.read(reinterpret_cast<char*>(length), 2)) return std::nullopt;
        uint32_t segment = bigEndian(length, 2);
        if (segment < 2) return std::nullopt;
        if (isStartOfFrame(marker)) {
            unsigned char frame[5];
            if (!in.read(reinterpret_cast<char*>(frame), 5)) return std::nullopt;
            return ImageSize{int(bigEndian(frame + 3, 2)), int(bigEndian(frame + 1, 2))};
        }
        in.seekg(segment - 2, std::ios::cur);
    }
}

// The size from a PNG or, failing that, a JPEG header in the stream.
std::optional<ImageSize> headerSize(std::istream& in) {
    std::optional<ImageSize> size = pngSize(in);
    if (!size) {
        in.clear();
        in.seekg(0);
        size = jpegSize(in);
    }
    if (size && (size->width <= 0 || size->height <= 0)) return std::nullopt;
    return size;
}

}  // namespace

std::optional<ImageSize> readImageSize(const std::string& fullPath) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) return std::nullopt;
    return headerSize(in);
}

std::optional<ImageSize> readImageSize(const void* bytes, size_t size) {
    std::istringstream in(std::string(static_cast<const char*>(bytes), size));
    return headerSize(in);
}

}  // namespace engine
