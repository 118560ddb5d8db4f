/*
 * Reads the length and the top bits of the code from the lead byte, then shifts in six bits from
 * each following byte.
 */
#include "resources/Utf8Char.h"

namespace VE {

TUtf8Char DecodeUtf8Char(const char* text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    int32_t length = 1;
    int32_t code = lead;
    if (lead >= 0xC0 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF7) {
        length = 4;
        code = lead & 0x07;
    } else if (lead >= 0x80) {
        return {'?', 1};
    }
    // E2 82 AC starts at 2, becomes 130 and ends as 8364; E2 82 followed by the zero gives "?" and
    // 2.
    for (int32_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if (next == 0) return {'?', i};
        code = (code << 6) | (next & 0x3F);
    }
    return {code, length};
}

}  // namespace VE
