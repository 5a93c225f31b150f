// Colours of the generator: straight (not premultiplied) RGBA in 0..1.
#pragma once

#include <cstdint>

namespace assetgen {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

// 0xRRGGBB with an alpha.
constexpr Rgba hex(uint32_t rgb, float alpha = 1) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, alpha};
}
inline Rgba mix(Rgba x, Rgba y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
}
inline Rgba withAlpha(Rgba c, float a) {
    return {c.r, c.g, c.b, a};
}
inline Rgba darker(Rgba c, float by) {
    return mix(c, hex(0x000000, c.a), by);
}
inline Rgba lighter(Rgba c, float by) {
    return mix(c, hex(0xffffff, c.a), by);
}

constexpr Rgba kWhite = hex(0xffffff);
constexpr Rgba kInk = hex(0x2b2340);  // the dark outline and pupil colour of the whole pack

}  // namespace assetgen
