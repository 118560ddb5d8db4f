#include "scenery/animator/YuvConversion.h"

#include <algorithm>

namespace VE {

namespace {

uint8_t Clamp(int32_t value) { return uint8_t(std::clamp(value, 0, 255)); }

uint32_t Extent(int planeExtent) { return planeExtent > 0 ? uint32_t(planeExtent) : 0; }

}  // namespace

void ConvertYuvToBgra(const yuv_buffer& picture, uint32_t width, uint32_t height, uint8_t* out, uint32_t pitch) {
    // Chroma is read at half the coordinates: rows and columns beyond twice its planes are not.
    width = std::min({width, Extent(picture.y_width), 2 * Extent(picture.uv_width)});
    height = std::min({height, Extent(picture.y_height), 2 * Extent(picture.uv_height)});
    for (uint32_t y = 0; y < height; ++y) {
        const unsigned char* yRow = picture.y + ptrdiff_t(y) * picture.y_stride;
        const unsigned char* uRow = picture.u + ptrdiff_t(y / 2) * picture.uv_stride;
        const unsigned char* vRow = picture.v + ptrdiff_t(y / 2) * picture.uv_stride;
        uint8_t* pixel = out + size_t(y) * pitch;
        for (uint32_t x = 0; x < width; ++x, pixel += 4) {
            const int32_t Y = yRow[x], U = uRow[x / 2], V = vRow[x / 2];
            pixel[0] = Clamp((298 * Y + 516 * U - 70688) >> 8);
            pixel[1] = Clamp((298 * Y - 100 * U - 208 * V + 34784) >> 8);
            pixel[2] = Clamp((298 * Y + 409 * V - 56992) >> 8);
            pixel[3] = 255;
        }
    }
}

}  // namespace VE
