#pragma once
// Decoding one character of zero-terminated UTF-8 text for the bitmap fonts. Lenient: the
// bytes after a lead byte count as continuation bytes whatever they hold.

#include <cstdint>

namespace VE {

struct TUtf8Char {
    int32_t code = 0;
    int32_t length = 0;  // bytes used
};

// The code and byte count of the character at `text`. A stray continuation byte or a byte
// from 0xF8 up gives "?" (63) and 1. A sequence cut short by the terminating zero gives "?"
// for the bytes before the zero, so a caller walking to the zero never passes it.
TUtf8Char DecodeUtf8Char(const char* text);

}  // namespace VE
