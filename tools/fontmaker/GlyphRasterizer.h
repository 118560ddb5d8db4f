#pragma once
// Renders the characters of a TrueType font at one pixel size with FreeType.

#include <cstdint>
#include <string>
#include <vector>

namespace VE::FontMaker {

struct TRasterGlyph {
    int32_t code = 0;
    int32_t width = 0;  // of the coverage bitmap
    int32_t height = 0;
    int32_t xoffset = 0;  // pen position to the bitmap's top-left corner
    int32_t yoffset = 0;  // from the line's top
    int32_t xadvance = 0;
    std::vector<uint8_t> coverage;  // width x height grey values, rows tightly packed
};

struct TKerningPair {
    int32_t first = 0;
    int32_t second = 0;
    int32_t amount = 0;
};

struct TRasterFont {
    std::string face;
    int32_t size = 0;  // written as the font's size, which the engine takes as its line pitch
    int32_t lineHeight = 0;
    int32_t base = 0;
    std::vector<TRasterGlyph> glyphs;  // in the order of the requested codes
    std::vector<TKerningPair> kerning;
};

// Loads the font file and renders every requested code the font has; codes it lacks are
// left out. Throws std::runtime_error naming the file when FreeType refuses it.
TRasterFont RasterizeFont(const std::string& fontFile, int32_t pixelSize, const std::vector<int32_t>& codes);

}  // namespace VE::FontMaker
