#include "scenery/animator/YuvConversion.h"

#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace VE {

namespace {

uint8_t Clamp(int32_t value) { return uint8_t(std::clamp(value, 0, 255)); }

uint32_t Extent(int planeExtent) { return planeExtent > 0 ? uint32_t(planeExtent) : 0; }

void ConvertPixel(int32_t Y, int32_t U, int32_t V, uint8_t* pixel) {
    pixel[0] = Clamp((298 * Y + 516 * U - 70688) >> 8);
    pixel[1] = Clamp((298 * Y - 100 * U - 208 * V + 34784) >> 8);
    pixel[2] = Clamp((298 * Y + 409 * V - 56992) >> 8);
    pixel[3] = 255;
}

#if defined(__SSE2__)
// The same sums for pairs of 16-bit values, each into a 32-bit lane; the two halves of eight
// pixels, shifted and saturated to 16 bits.
__m128i Channel(__m128i pairsLow, __m128i pairsHigh, __m128i weights, __m128i extraLow, __m128i extraHigh,
                __m128i bias) {
    const __m128i low = _mm_srai_epi32(_mm_add_epi32(_mm_add_epi32(_mm_madd_epi16(pairsLow, weights), extraLow), bias), 8);
    const __m128i high =
        _mm_srai_epi32(_mm_add_epi32(_mm_add_epi32(_mm_madd_epi16(pairsHigh, weights), extraHigh), bias), 8);
    return _mm_packs_epi32(low, high);
}

// Eight pixels of a row from x on (x even): the exact integer sums of the scalar rule, the
// clamp done by the saturating packs.
void ConvertEight(const unsigned char* yRow, const unsigned char* uRow, const unsigned char* vRow, uint32_t x,
                  uint8_t* out) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i y = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(yRow + x)), zero);
    int32_t u4, v4;
    std::copy(uRow + x / 2, uRow + x / 2 + 4, reinterpret_cast<unsigned char*>(&u4));
    std::copy(vRow + x / 2, vRow + x / 2 + 4, reinterpret_cast<unsigned char*>(&v4));
    __m128i u = _mm_cvtsi32_si128(u4), v = _mm_cvtsi32_si128(v4);
    u = _mm_unpacklo_epi8(_mm_unpacklo_epi8(u, u), zero);  // each chroma value for two pixels
    v = _mm_unpacklo_epi8(_mm_unpacklo_epi8(v, v), zero);
    const __m128i yuLow = _mm_unpacklo_epi16(y, u), yuHigh = _mm_unpackhi_epi16(y, u);
    const __m128i yvLow = _mm_unpacklo_epi16(y, v), yvHigh = _mm_unpackhi_epi16(y, v);
    const __m128i vLow = _mm_madd_epi16(_mm_unpacklo_epi16(v, zero), _mm_set1_epi32(-208 & 0xFFFF));
    const __m128i vHigh = _mm_madd_epi16(_mm_unpackhi_epi16(v, zero), _mm_set1_epi32(-208 & 0xFFFF));
    const auto weights = [](int16_t a, int16_t b) {
        return _mm_set1_epi32(int32_t(uint32_t(uint16_t(a)) | uint32_t(uint16_t(b)) << 16));
    };
    const __m128i b = Channel(yuLow, yuHigh, weights(298, 516), zero, zero, _mm_set1_epi32(-70688));
    const __m128i g = Channel(yuLow, yuHigh, weights(298, -100), vLow, vHigh, _mm_set1_epi32(34784));
    const __m128i r = Channel(yvLow, yvHigh, weights(298, 409), zero, zero, _mm_set1_epi32(-56992));
    const __m128i b8 = _mm_packus_epi16(b, b), g8 = _mm_packus_epi16(g, g), r8 = _mm_packus_epi16(r, r);
    const __m128i bg = _mm_unpacklo_epi8(b8, g8);
    const __m128i ra = _mm_unpacklo_epi8(r8, _mm_set1_epi8(char(0xFF)));
    // The texture's bytes are only written: aligned rows bypass the cache on their way out.
    if ((reinterpret_cast<uintptr_t>(out) & 15) == 0) {
        _mm_stream_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi16(bg, ra));
        _mm_stream_si128(reinterpret_cast<__m128i*>(out + 16), _mm_unpackhi_epi16(bg, ra));
    } else {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi16(bg, ra));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), _mm_unpackhi_epi16(bg, ra));
    }
}
#endif

}  // namespace

void ConvertYuvToBgra(const yuv_buffer& picture, uint32_t width, uint32_t height, uint8_t* out, uint32_t pitch) {
    // Chroma is read at half the coordinates: rows and columns beyond twice its planes are not.
    width = std::min({width, Extent(picture.y_width), 2 * Extent(picture.uv_width)});
    height = std::min({height, Extent(picture.y_height), 2 * Extent(picture.uv_height)});
    for (uint32_t y = 0; y < height; ++y) {
        const unsigned char* yRow = picture.y + ptrdiff_t(y) * picture.y_stride;
        const unsigned char* uRow = picture.u + ptrdiff_t(y / 2) * picture.uv_stride;
        const unsigned char* vRow = picture.v + ptrdiff_t(y / 2) * picture.uv_stride;
        uint8_t* row = out + size_t(y) * pitch;
        uint32_t x = 0;
#if defined(__SSE2__)
        for (; x + 8 <= width; x += 8) ConvertEight(yRow, uRow, vRow, x, row + 4 * size_t(x));
#endif
        for (; x < width; ++x) ConvertPixel(yRow[x], uRow[x / 2], vRow[x / 2], row + 4 * size_t(x));
    }
#if defined(__SSE2__)
    _mm_sfence();  // the streamed bytes are in memory before the texture is unlocked
#endif
}

}  // namespace VE
