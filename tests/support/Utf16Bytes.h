#pragma once
// A text as the editing tools save UTF-16 files: the mark FF FE, then little-endian units.

#include <string>

namespace VE::Test {

inline std::string Utf16LeWithMark(const std::u16string& text) {
    std::string bytes = "\xFF\xFE";
    for (char16_t unit : text) {
        bytes += char(unit & 0xFF);
        bytes += char(unit >> 8);
    }
    return bytes;
}

}  // namespace VE::Test
