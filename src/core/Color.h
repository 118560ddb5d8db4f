#pragma once
// A colour of four 8-bit channels, stored red, green, blue, alpha in that order.

#include <cstdint>

namespace VE {

struct TColor_t {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t alpha = 0;

    friend bool operator==(const TColor_t& a, const TColor_t& b) {
        return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
    }
    friend bool operator!=(const TColor_t& a, const TColor_t& b) { return !(a == b); }
};

}  // namespace VE
