// Tinted blending, four pixels at a time in 16-bit lanes (SSE2, present on every x86-64).
#include "engine/sdl/tinted_blend.h"

#include <algorithm>
#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace engine {

#ifdef __SSE2__

namespace {

// x / 255, rounded, for x up to 255 * 255.
__m128i div255(__m128i x) {
    __m128i t = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Two pixels as 16-bit lanes (b, g, r, a each): the tinted source weighted by its alpha, plus
// (source-over) the destination weighted by the rest; additive leaves out the destination
// and the alpha, which the caller adds with saturation.
__m128i blendTwo(__m128i src, __m128i dst, __m128i tint, bool additive) {
    const __m128i alphaLanes = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
    src = div255(_mm_mullo_epi16(src, tint));
    __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, 0xFF), 0xFF);
    __m128i weight = _mm_or_si128(_mm_andnot_si128(alphaLanes, alpha),
                                  _mm_and_si128(alphaLanes, _mm_set1_epi16(255)));
    __m128i colour = div255(_mm_mullo_epi16(src, weight));
    if (additive) return _mm_andnot_si128(alphaLanes, colour);
    __m128i rest = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    return _mm_add_epi16(colour, div255(_mm_mullo_epi16(dst, rest)));
}

__m128i blendFour(__m128i src, __m128i dst, __m128i tint, bool additive) {
    const __m128i zero = _mm_setzero_si128();
    __m128i low =
        blendTwo(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero), tint, additive);
    __m128i high =
        blendTwo(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero), tint, additive);
    __m128i out = _mm_packus_epi16(low, high);
    return additive ? _mm_adds_epu8(dst, out) : out;
}

void blendRow(uint32_t* dst, const uint32_t* src, int count, __m128i tint, bool additive) {
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        // Fully transparent runs (the corners of round or turned pictures) change nothing.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(s, 24), _mm_setzero_si128())) ==
            0xFFFF)
            continue;
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), blendFour(s, d, tint, additive));
    }
    for (; i < count; ++i) {
        __m128i one = blendFour(_mm_cvtsi32_si128(int(src[i])), _mm_cvtsi32_si128(int(dst[i])),
                                tint, additive);
        dst[i] = uint32_t(_mm_cvtsi128_si32(one));
    }
}

}  // namespace

void blendTinted(SDL_Surface* target, const SDL_Rect& clip, const ArgbPixels& picture, int x, int y,
                 Color4B tint, bool additive) {
    int x0 = std::max({x, clip.x, 0}), y0 = std::max({y, clip.y, 0});
    int x1 = std::min({x + picture.width, clip.x + clip.w, target->w});
    int y1 = std::min({y + picture.height, clip.y + clip.h, target->h});
    const __m128i lanes =
        _mm_setr_epi16(tint.b, tint.g, tint.r, tint.a, tint.b, tint.g, tint.r, tint.a);
    for (int row = y0; row < y1; ++row) {
        auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) +
                                                row * target->pitch);
        auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(picture.pixels) +
                                                      (row - y) * picture.pitch);
        if (x0 < x1) blendRow(dst + x0, src + (x0 - x), x1 - x0, lanes, additive);
    }
}

#else

void blendTinted(SDL_Surface*, const SDL_Rect&, const ArgbPixels&, int, int, Color4B, bool) {}

#endif

}  // namespace engine
