// Colour value types: 8-bit RGB and RGBA, and float RGBA for draw nodes.
#pragma once

#include <cstdint>

namespace engine {

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;

    static const Color3B WHITE, BLACK, RED, GREEN, BLUE, YELLOW, ORANGE, GRAY, MAGENTA;
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_)
        : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color4B(Color3B c, uint8_t a_ = 255) : r(c.r), g(c.g), b(c.b), a(a_) {}
    constexpr bool operator==(const Color4B&) const = default;

    // The predefined opaque colours.
    static const Color4B WHITE, BLACK, RED, GREEN, BLUE, YELLOW, ORANGE, GRAY, MAGENTA;
};

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color4F&) const = default;
    constexpr Color4B toColor4B() const {
        auto to8 = [](float v) {
            return static_cast<uint8_t>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0f + 0.5f);
        };
        return {to8(r), to8(g), to8(b), to8(a)};
    }
};

inline constexpr Color3B Color3B::WHITE{255, 255, 255}, Color3B::BLACK{0, 0, 0},
    Color3B::RED{255, 0, 0}, Color3B::GREEN{0, 255, 0}, Color3B::BLUE{0, 0, 255},
    Color3B::YELLOW{255, 255, 0}, Color3B::ORANGE{255, 127, 0}, Color3B::GRAY{166, 166, 166},
    Color3B::MAGENTA{255, 0, 255};

inline constexpr Color4B Color4B::WHITE{255, 255, 255, 255}, Color4B::BLACK{0, 0, 0, 255},
    Color4B::RED{255, 0, 0, 255}, Color4B::GREEN{0, 255, 0, 255}, Color4B::BLUE{0, 0, 255, 255},
    Color4B::YELLOW{255, 255, 0, 255}, Color4B::ORANGE{255, 127, 0, 255},
    Color4B::GRAY{166, 166, 166, 255}, Color4B::MAGENTA{255, 0, 255, 255};

}  // namespace engine
