#include "resources/PictureAlpha.h"

#include <cstring>

namespace VE {

using namespace irr;
using namespace irr::video;

namespace {

// The alpha test's reference: texels at or below it are dropped.
constexpr uint32_t kAlphaTestReference = 2;

EPictureAlpha FromRange(bool zero, bool dropped) {
    if (dropped) return EPictureAlpha::Unknown;
    return zero ? EPictureAlpha::ZeroOrAboveTest : EPictureAlpha::AboveTest;
}

}  // namespace

EPictureAlpha ClassifyPictureAlpha(IImage& image) {
    const core::dimension2d<u32> size = image.getDimension();
    switch (image.getColorFormat()) {
    case ECF_R8G8B8:
    case ECF_R5G6B5:
        return EPictureAlpha::AboveTest;
    case ECF_A8R8G8B8:
    case ECF_A1R5G5B5:
        break;
    default:
        return EPictureAlpha::Unknown;
    }
    const auto* pixels = static_cast<const uint8_t*>(image.lock());
    if (!pixels) return EPictureAlpha::Unknown;
    const u32 pitch = image.getPitch();
    bool zero = false, dropped = false;
    for (u32 y = 0; y < size.Height && !dropped; ++y) {
        const uint8_t* row = pixels + size_t(y) * pitch;
        if (image.getColorFormat() == ECF_A1R5G5B5) {
            for (u32 x = 0; x < size.Width; ++x) zero |= (row[2 * x + 1] & 0x80) == 0;
            continue;
        }
        // Whole pixels and flags as 32-bit lanes, so that the compiler scans the row in
        // vector registers.
        uint32_t rowZero = 0, rowDropped = 0;
        for (u32 x = 0; x < size.Width; ++x) {
            uint32_t pixel;
            std::memcpy(&pixel, row + 4 * x, 4);
            const uint32_t alpha = pixel >> 24;
            rowZero |= uint32_t(alpha == 0);
            rowDropped |= uint32_t(alpha - 1 < kAlphaTestReference);  // 1 to the reference
        }
        zero |= rowZero != 0;
        dropped |= rowDropped != 0;
    }
    image.unlock();
    return FromRange(zero, dropped);
}

}  // namespace VE
